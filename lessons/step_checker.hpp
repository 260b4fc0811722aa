// The checker of the try flow: what a learner typed for one step, judged
// against the step's exact value. Pure functions with no console, so every
// front end (the terminal, practice, the page) judges the same way.
//
// A number step is read with read_number_answer (exact/number_answer.hpp):
// any form a teacher accepts. It is judged in this order:
//   1. right: its exact value is the step's; or it is a decimal (not a
//      whole number) of at least 3 significant digits that is the value
//      correctly rounded at its last digit. The step's value is the
//      problem's, and also the learner's own: the value the steps reach
//      from the rounded answers taken before (carried forward).
//   2. a named wrong move: the value of the table with that one step done
//      wrong (or rounded as above), the moves tried in the order of
//      wrong_moves, skipping a move whose value is the right one.
//   3. rounded_to_whole: a whole number where the value is not whole, and
//      the value rounded or cut to a whole number.
//   4. close: a decimal, not whole, of at least 2 significant digits within
//      one unit of its last digit of the value.
//   5. otherwise not quite right (other), or no_answer for nothing typed.
// The completed square is judged by judge_completed_form.
//
// Every message is worked out from the numbers of the step that went
// wrong, the learner's own where they carried a rounded value forward.
#pragma once

#include <optional>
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
  b_times_a,               // b · a in place of b ÷ a
  not_halved,
  not_squared,             // the half, not its square
  squared_before_halving,  // (b ÷ a)² ÷ 2
  doubled_not_squared,     // the half doubled, not squared
  negative_square,         // the square given a minus sign
  sign_flipped,
  not_times_a,             // the square moved out without the factor a
  outside_divided_by_a,    // the square moved out divided by a
  added_not_subtracted,    // the moved term added to c
  c_divided_by_a,          // c divided by a along with b
  rounded_to_whole,        // a whole number: the value rounded or cut
  // The completed square's (judge_completed_form's verdicts).
  not_equivalent,
  not_completed_form,
  not_an_expression,
  other_variable,
  unreadable,
  no_answer,               // an empty answer
  other,
};

struct StepCheck {
  Verdict verdict = Verdict::wrong;
  WrongMove move = WrongMove::none;
  Text feedback;  // one short line
  // For a right number answer, the value typed: the later steps go on
  // from it (carried_forward).
  std::optional<Rational> typed;
};

// A named wrong move of a number step and the value it leads to.
struct WrongMoveValue {
  WrongMove move;
  Rational value;
};

// The wrong moves of a number step, each with its value computed exactly
// from `d` (the problem, or the learner's carried derivation), in the
// order they are tried: the first whose value the answer matches names
// the mistake.
std::vector<WrongMoveValue> wrong_moves(const ExactDerivation& d, TryStep step);

// `answer` is the line the learner typed, blanks around it changing
// nothing; "?" asks for a hint. `theirs` is the derivation carried on from
// the learner's own values (the problem itself where nothing was rounded).
StepCheck check_step(const ExactDerivation& problem, const ExactDerivation& theirs, TryStep step,
                     std::string_view answer);
inline StepCheck check_step(const ExactDerivation& problem, TryStep step,
                            std::string_view answer) {
  return check_step(problem, problem, step, answer);
}

// The hints of a step, with the learner's numbers: 1 the idea, 2 the
// operation. After hint_count hints (or misses) the working and the value
// are shown instead.
inline constexpr int hint_count = 3;
Text step_hint(const ExactDerivation& theirs, TryStep step, int level);
// The hint that answers a named mistake just made at the step.
Text mistake_hint(const ExactDerivation& theirs, TryStep step, WrongMove move);
// The working of a step with the learner's numbers: "12 ÷ 2 = 6".
Text step_working(const ExactDerivation& theirs, TryStep step);
// The step's value, as the tutor gives it: "b ÷ a is 6.",
// "f(x) = 2(x + 3)² - 17".
Text step_value_line(const ExactDerivation& problem, TryStep step);
// The step's right value as text: "-5/3", "2(x + 3)² - 17".
Text step_value_text(const ExactDerivation& problem, TryStep step);

// Names for scripts: "right", "close", "wrong", "hint"; "b_not_divided", ...
std::string_view verdict_name(Verdict verdict);
std::string_view move_name(WrongMove move);
// A mistake in words, for the summary: "b used in place of b ÷ a", ...
std::string_view move_title(WrongMove move);
// Whether a move names a mistake (not none, other or no_answer).
bool is_named(WrongMove move);

}  // namespace cs
