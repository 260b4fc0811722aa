// The checker of the try flow: what a learner typed for one step, judged
// against the step's exact value. A pure function with no console, so any
// front end (the terminal, the page) judges the same way.
//
// Right: any number form the tutor reads whose exact value is the step's,
// or a decimal of at least 3 significant digits that is the exact value
// correctly rounded at its last digit. Close: a decimal within one unit of
// its last digit that is not that (cut off, too few digits). A named wrong
// move: the value of that wrong step, computed exactly (or rounded as
// above). Anything else is not quite right.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/text.hpp"
#include "tutor/try_steps.hpp"

namespace cs {

enum class Verdict { right, close, wrong, hint_asked };

enum class WrongMove {
  none,
  b_not_divided,           // b where b ÷ a belongs
  a_over_b,                // a ÷ b in place of b ÷ a
  not_halved,
  not_squared,             // the half, not its square
  squared_before_halving,  // (b ÷ a)² ÷ 2
  sign_flipped,
  not_times_a,             // the square moved out without the factor a
  added_not_subtracted,    // the moved term added to c
  inside_sign_flipped,     // the sign inside the final square
  no_answer,               // an empty answer
  other,
};

struct StepCheck {
  Verdict verdict = Verdict::wrong;
  WrongMove move = WrongMove::none;
  Text feedback;  // one short line
};

// A named wrong move of a step and the value it leads to.
struct WrongMoveValue {
  WrongMove move;
  Rational value;
};

// The wrong moves of a step, each with its value computed exactly, in the
// order they are tried: the first whose value the answer matches names the
// mistake.
std::vector<WrongMoveValue> wrong_moves(const ExactDerivation& problem, TryStep step);

// `answer` is the text item the learner typed; "?" asks for a hint.
StepCheck check_step(const ExactDerivation& problem, TryStep step, std::string_view answer);

// The hints of a step, 1 to 3: the idea, the operation with the problem's
// numbers, the value.
inline constexpr int hint_count = 3;
Text step_hint(const ExactDerivation& problem, TryStep step, int level);

// Names for scripts: "right", "close", "wrong", "hint"; "b_not_divided", ...
std::string_view verdict_name(Verdict verdict);
std::string_view move_name(WrongMove move);

}  // namespace cs
