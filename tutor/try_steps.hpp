// The steps a learner carries out in the try flow: one value for each step
// of the derivation, two for the one that finds the number to add and
// subtract (its half, then the square). Each value is the result of one
// step of the table of the derivation.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "tutor/derivation_blocks.hpp"
#include "exact/exact_derivation.hpp"
#include "exact/rational.hpp"

namespace cs {

enum class TryStep {
  b_over_a,       // b ÷ a, when a is factored out
  half,           // half of it: the number inside (x + half)²
  addend,         // its square, the number to add and subtract
  outside_term,   // -a · the square: the term outside after the move
  constant,       // the constant after simplifying
  inside_square,  // the number inside the final square, with its sign
};

// The values asked in a block, in order (none for add_and_subtract).
std::span<const TryStep> steps_asked_in(DerivationBlock block);

// Whether a is factored out of the first two terms: for every a but 1.
bool factors_out(const ExactDerivation& problem);
// The steps of a problem in the order they are asked: six when a is
// factored out, five when a = 1.
std::vector<TryStep> steps_of(const ExactDerivation& problem);

// The step of the table whose result a try step asks for, and whether it
// is asked with its sign flipped (the term outside is -a · the square).
struct AskedResult {
  DerivationStep step;
  bool negated = false;
};
AskedResult result_asked(TryStep step);

// The step's value in a derivation: the right value in the problem's own,
// a wrong move's value in a derivation with a slip.
Rational value_of(const ExactDerivation& problem, TryStep step);

// A name for scripts: "b_over_a", "half", "addend", "outside_term",
// "constant", "inside_square".
std::string_view step_name(TryStep step);

}  // namespace cs
