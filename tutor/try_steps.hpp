// The steps a learner carries out in the try flow: one value for each step
// of the derivation, then the completed square written out. The number to
// add and subtract is asked whole (addend); only after a miss or a hint is
// it broken into its parts, the half and its square. Each number is the
// result of one step of the table of the derivation.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "tutor/derivation_blocks.hpp"
#include "exact/exact_derivation.hpp"
#include "exact/rational.hpp"

namespace cs {

enum class TryStep {
  b_over_a,        // b ÷ a, when a is factored out
  addend,          // the number to add and subtract, asked whole
  half,            // its first part: half of b ÷ a, the number inside (x + half)²
  square,          // its second part: the half squared (the addend again)
  outside_term,    // -a · the square: the term outside after the move
  constant,        // the constant after simplifying
  completed_form,  // f(x) written as a(x + h)² + k: an expression, no number
};

// The steps asked in a block, in order (none for add_and_subtract).
std::span<const TryStep> steps_asked_in(DerivationBlock block);

// The parts a step breaks into after a miss or a hint: the half and the
// square for addend, none for the others.
std::span<const TryStep> parts_of(TryStep step);

// Whether a step's answer is one number (every step but completed_form).
constexpr bool asks_a_number(TryStep step) { return step != TryStep::completed_form; }

// Whether a is factored out of the first two terms: for every a but 1.
bool factors_out(const ExactDerivation& problem);
// The steps of a problem in the order they are asked, parts aside: five
// when a is factored out, four when a = 1.
std::vector<TryStep> steps_of(const ExactDerivation& problem);

// The step of the table whose result a number step asks for, and whether
// it is asked with its sign flipped (the term outside is -a · the square).
struct AskedResult {
  DerivationStep step;
  bool negated = false;
};
AskedResult result_asked(TryStep step);

// A number step's value in a derivation: the right value in the problem's
// own, a wrong move's value in a derivation with a slip, the learner's in
// the derivation carried on from their values. For completed_form, k.
Rational value_of(const ExactDerivation& problem, TryStep step);

// The derivation carried on from a value the learner gave at a number step
// (a rounded decimal taken as right): that step's result replaced, the
// steps after it worked from it.
ExactDerivation carried_forward(const ExactDerivation& theirs, TryStep step,
                                const Rational& value);

// A name for scripts: "b_over_a", "addend", "half", "square",
// "outside_term", "constant", "completed_form".
std::string_view step_name(TryStep step);
// The step in words, for the summary: "b ÷ a", "the number to add and
// subtract", ... (code page 437).
std::string_view step_title(TryStep step);

}  // namespace cs
