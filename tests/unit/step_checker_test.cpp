// The step checker: problem × step × typed answer → verdict, the wrong move
// it names and its line; the hints of each step; the steps of a problem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exact/exact_reading.hpp"
#include "lessons/step_checker.hpp"
#include "tutor/try_steps.hpp"

namespace cs {
namespace {

// Neither result is tested before it is dereferenced, so a row may only give texts that read as
// coefficients and three numbers that have a derivation.
ExactDerivation problem(const char* a, const char* b, const char* c) {
  return *derive_exactly(*read_exact_coefficient(a), *read_exact_coefficient(b),
                         *read_exact_coefficient(c));
}

// Rows fill this by position, so the order of the fields is part of every table below; a new field
// belongs at the end or every row has to change.
struct CheckCase {
  const char* a;
  const char* b;
  const char* c;
  TryStep step;
  const char* typed;
  Verdict verdict;
  WrongMove move;
  // Null and "" differ: null leaves the feedback unchecked, while "" demands that there is none,
  // as in the rows that ask for a hint.
  const char* feedback;  // checked when not null
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CheckCase. Without it a failing row would be printed as raw bytes instead of the problem, the
// step and the typed text.
void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.a << " " << c.b << " " << c.c << " step " << step_name(c.step) << " typed '"
      << c.typed << "'";
}

// Carries no state: the four tables below share one test body, and the first argument of each
// instantiation keeps their test names apart.
class CheckStep : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckStep, GivesTheVerdictAndNamesTheMove) {
  const CheckCase& c = GetParam();
  const StepCheck check = check_step(problem(c.a, c.b, c.c), c.step, c.typed);
  // Verdict and move are compared by name so that a failure prints words. The check is therefore
  // only as sharp as the names: two values with one name would pass for each other.
  EXPECT_EQ(verdict_name(check.verdict), verdict_name(c.verdict));
  EXPECT_EQ(move_name(check.move), move_name(c.move));
  if (c.feedback != nullptr) {
    EXPECT_EQ(check.feedback, c.feedback);
  }
}

using enum TryStep;
// Short names for what the rows repeat most; hint_asked and the moves other than none are written
// out with their enum.
constexpr Verdict right = Verdict::right, close = Verdict::close, wrong = Verdict::wrong;
constexpr WrongMove none = WrongMove::none;

// These typed values equal the exact one, so the feedback is the bare "Right." with no exact value
// after it. Byte F6 is ÷ in code page 437, C3 B7 is ÷ in UTF-8 and E2 88 92 is the UTF-8 minus
// sign. The literals are split before the next digit because a hex escape takes in every hex digit
// that follows: unsplit, \xF62 would be one escape.
INSTANTIATE_TEST_SUITE_P(
    EquivalentForms, CheckStep,
    ::testing::Values(
        // 1, 3, 1: the half is 3/2 in every form the tutor reads.
        CheckCase{"1", "3", "1", half, "3/2", right, none, "Right."},
        CheckCase{"1", "3", "1", half, "1.5", right, none, "Right."},
        CheckCase{"1", "3", "1", half, "6/4", right, none, "Right."},
        CheckCase{"1", "3", "1", half, "15E-1", right, none, "Right."},
        CheckCase{"1", "3", "1", half, "  +1.50", right, none, "Right."},
        CheckCase{"1", "3", "1", half, "1 1/2", right, none, "Right."},
        CheckCase{"1", "3", "1", half, "3\xF6" "2", right, none, "Right."},
        CheckCase{"1", "3", "1", half, "3\xC3\xB7" "2", right, none, "Right."},
        CheckCase{"1", "3", "1", half, "1,5", right, none, "Right."},
        CheckCase{"1", "3", "1", half, " 1.5 ", right, none, "Right."},
        CheckCase{"1", "-3", "1", half, "-1 1/2", right, none, "Right."},
        CheckCase{"1", "-3", "1", half, "\xE2\x88\x92" "1.5", right, none, "Right."},
        CheckCase{"1", "-6", "1", half, "-(3)", right, none, "Right."},
        CheckCase{"1", "6", "1", half, "-(-3)", right, none, "Right."},
        CheckCase{"1", "3", "1", addend, "2.25", right, none, "Right."},
        CheckCase{"1", "3", "1", square, "9/4", right, none, "Right."},
        CheckCase{"2", "12", "1", b_over_a, "6", right, none, "Right."},
        CheckCase{"2", "12", "1", b_over_a, "6.000", right, none, "Right."},
        CheckCase{"1", "2", "1", constant, "0", right, none, "Right."}));

// The close rows lie less than one unit of their last digit from the exact value, the wrong ones
// further. For -5/3, -1.66 is off by 0.0067, under 0.01, and is close; -1.68 is off by 0.0133 and
// -1.65 by 0.0167, so both are wrong. For 4/3, 1.34 is off by 0.0067, but away from zero, so it
// gets the line about rounding and not the one about cutting off.
INSTANTIATE_TEST_SUITE_P(
    Decimals, CheckStep,
    ::testing::Values(
        // -5/3 = -1.6666...: rounded at 3 significant digits or more is right.
        CheckCase{"3", "-5", "2", b_over_a, "-1.67", right, none, "Right: exactly -5/3"},
        CheckCase{"3", "-5", "2", b_over_a, "-1.6667", right, none, "Right: exactly -5/3"},
        CheckCase{"3", "-5", "2", b_over_a, "-16.7e-1", right, none, "Right: exactly -5/3"},
        // Cut off toward zero: close, and says so.
        CheckCase{"3", "-5", "2", b_over_a, "-1.66", close, none,
                  "Close, but cut off: round the last digit."},
        CheckCase{"3", "-5", "2", b_over_a, "-1.6666", close, none,
                  "Close, but cut off: round the last digit."},
        // Rounded, but too few digits; one off the other way.
        CheckCase{"3", "-5", "2", b_over_a, "-1.7", close, none,
                  "Close: give at least 3 significant digits."},
        CheckCase{"3", "4", "2", b_over_a, "1.34", close, none,
                  "Close: round to the nearest last digit."},
        CheckCase{"3", "-5", "2", b_over_a, "-1.68", wrong, WrongMove::other, nullptr},
        CheckCase{"3", "-5", "2", b_over_a, "-1.65", wrong, WrongMove::other, nullptr},
        // -1/12 = -0.08333...: leading zeros are not significant digits.
        CheckCase{"3", "-5", "2", constant, "-0.0833", right, none, "Right: exactly -1/12"},
        CheckCase{"3", "-5", "2", constant, "-0.083", close, none, nullptr},
        // A trailing zero typed is a digit: 1000/999 = 1.001001...
        CheckCase{"999", "1000", "0", b_over_a, "1.00", right, none, nullptr},
        CheckCase{"999", "1000", "0", b_over_a, "1", wrong, WrongMove::rounded_to_whole,
                  nullptr},
        // A fraction is never taken as rounded.
        CheckCase{"3", "-5", "2", b_over_a, "-167/100", wrong, WrongMove::other, nullptr}));

// One number can fit several moves, and the first in the step's order is named. For 2, 12, 1 a
// half of 6 is both b ÷ a left unhalved and b ÷ 2, and not_halved wins; 3, -5, 2 tells them apart,
// as b ÷ 2 is -5/2 and b ÷ a is -5/3. The right value is tested before any move: for 1, 6, 5 a
// half of 3 is also b ÷ 2, yet it is right. The 2.08 is 25/12 = 2.0833... rounded.
INSTANTIATE_TEST_SUITE_P(
    WrongMoves, CheckStep,
    ::testing::Values(
        // 2, 12, 1: b/a 6, half 3, square 9, outside -18, constant -17.
        CheckCase{"2", "12", "1", b_over_a, "12", wrong, WrongMove::b_not_divided,
                  "That is b itself: divide 12 by 2."},
        CheckCase{"2", "12", "1", b_over_a, "1/6", wrong, WrongMove::a_over_b, nullptr},
        CheckCase{"2", "12", "1", b_over_a, ".167", wrong, WrongMove::a_over_b, nullptr},
        CheckCase{"2", "12", "1", b_over_a, "-6", wrong, WrongMove::sign_flipped, nullptr},
        CheckCase{"2", "12", "1", half, "6", wrong, WrongMove::not_halved, nullptr},
        CheckCase{"3", "-5", "2", half, "-5/2", wrong, WrongMove::b_not_divided, nullptr},
        CheckCase{"2", "12", "1", half, "-3", wrong, WrongMove::sign_flipped, nullptr},
        CheckCase{"2", "12", "1", addend, "3", wrong, WrongMove::not_squared, nullptr},
        CheckCase{"2", "12", "1", addend, "36", wrong, WrongMove::not_halved, nullptr},
        CheckCase{"2", "12", "1", addend, "18", wrong, WrongMove::squared_before_halving,
                  nullptr},
        CheckCase{"2", "12", "1", addend, "-9", wrong, WrongMove::negative_square, nullptr},
        CheckCase{"2", "12", "1", square, "6", wrong, WrongMove::doubled_not_squared, nullptr},
        CheckCase{"2", "12", "1", outside_term, "18", wrong, WrongMove::sign_flipped, nullptr},
        CheckCase{"2", "12", "1", outside_term, "-9", wrong, WrongMove::not_times_a, nullptr},
        CheckCase{"2", "12", "1", constant, "19", wrong, WrongMove::added_not_subtracted,
                  nullptr},
        CheckCase{"2", "12", "1", constant, "-8", wrong, WrongMove::not_times_a, nullptr},
        CheckCase{"2", "12", "1", constant, "17", wrong, WrongMove::sign_flipped, nullptr},
        // A rounded decimal names the move as the exact value does.
        CheckCase{"3", "-5", "2", outside_term, "2.08", wrong, WrongMove::sign_flipped, nullptr},
        // a = 1: b is b ÷ a, so using b is no mistake there; a = -1: -b is
        // b ÷ a, so b is the first named move, not the sign.
        CheckCase{"1", "6", "5", half, "3", right, none, nullptr},
        CheckCase{"-1", "4", "0", b_over_a, "4", wrong, WrongMove::b_not_divided, nullptr},
        CheckCase{"-1", "4", "0", b_over_a, "-4", right, none, nullptr}));

// A blank line is no_answer, while text that is no number is other. The constant of 1, 2, 1 is 1 -
// 1 = 0, so a checker that took junk as 0 would call those rows right. In the same way "3abc" and
// "x = 3" contain the right half, 3, and are refused for what stands around it. Spaces and tabs
// around the ? do not matter.
INSTANTIATE_TEST_SUITE_P(
    NoNumber, CheckStep,
    ::testing::Values(
        CheckCase{"2", "12", "1", half, "", wrong, WrongMove::no_answer,
                  "No answer. Type ? for a hint."},
        CheckCase{"2", "12", "1", half, "   ", wrong, WrongMove::no_answer, nullptr},
        CheckCase{"2", "12", "1", half, "abc", wrong, WrongMove::other,
                  "Not quite. Type ? for a hint."},
        // Junk reads as 0 in the tutor, but is no answer of 0.
        CheckCase{"1", "2", "1", constant, "x", wrong, WrongMove::other, nullptr},
        CheckCase{"1", "2", "1", constant, "-", wrong, WrongMove::other, nullptr},
        CheckCase{"1", "2", "1", constant, "x0", wrong, WrongMove::other, nullptr},
        // Only the whole line as one number is an answer.
        CheckCase{"2", "12", "1", half, "3abc", wrong, WrongMove::other, nullptr},
        CheckCase{"2", "12", "1", half, "1, 5", wrong, WrongMove::other, nullptr},
        CheckCase{"2", "12", "1", half, "x = 3", wrong, WrongMove::other, nullptr},
        CheckCase{"2", "12", "1", half, "?", Verdict::hint_asked, none, ""},
        CheckCase{"2", "12", "1", half, " ? ", Verdict::hint_asked, none, ""},
        CheckCase{"2", "12", "1", half, "?\t", Verdict::hint_asked, none, ""}));

// The expected texts are in code page 437: F6 is ÷, FD is ² and FA is the raised dot. With a and b
// ÷ a both negative, the lines also pin where brackets go: a negative number is bracketed after an
// operator or under a square, but not at the start of a line.
TEST(StepHints, IdeaThenTheOperationThenTheWorkingAndTheValue) {
  const ExactDerivation p = problem("-2", "12", "1");  // b/a -6, half -3, square 9
  EXPECT_EQ(step_hint(p, TryStep::b_over_a, 2), "Work out 12 \xF6 (-2).");
  EXPECT_EQ(step_value_line(p, TryStep::b_over_a), "b \xF6 a is -6.");
  EXPECT_EQ(step_working(p, TryStep::b_over_a), "12 \xF6 (-2) = -6");
  EXPECT_EQ(step_hint(p, TryStep::half, 2), "Work out -6 \xF6 2.");
  EXPECT_EQ(step_hint(p, TryStep::square, 2), "Work out (-3)\xFD.");
  // The addend is asked as one step but made of two, so its working shows both the halving and the
  // squaring.
  EXPECT_EQ(step_working(p, TryStep::addend), "-6 \xF6 2 = -3, (-3)\xFD = 9");
  // The minus belongs to the step: the term outside is -(a · 9), here -(-2 · 9) = 18, which is why
  // the constant is then reached by adding, 1 + 18.
  EXPECT_EQ(step_hint(p, TryStep::outside_term, 2), "Work out -(-2) \xFA 9.");
  EXPECT_EQ(step_value_line(p, TryStep::outside_term), "The term outside is 18.");
  EXPECT_EQ(step_hint(p, TryStep::constant, 2), "Work out 1 + 18.");
  EXPECT_EQ(step_working(p, TryStep::constant), "1 + 18 = 19");
  EXPECT_EQ(step_value_line(p, TryStep::constant), "The constant is 19.");
  // The form shows x + h with the sign folded in: a half of -3 prints as x - 3.
  EXPECT_EQ(step_value_line(p, TryStep::completed_form), "f(x) = -2(x - 3)\xFD + 19");
  // Were the two levels the same for a step, asking for a second hint would only repeat the first.
  for (const TryStep step : steps_of(p)) {
    EXPECT_NE(step_hint(p, step, 1), step_hint(p, step, 2)) << step_name(step);
  }
  // The hint after a named mistake answers it.
  EXPECT_EQ(mistake_hint(p, TryStep::constant, WrongMove::c_divided_by_a),
            "Only ax\xFD + bx was factored: c = 1 is as it was.");
}

// With a = 1, b ÷ a is b itself, so that step is left out and the run starts at the addend.
TEST(TrySteps, FiveWhenAIsFactoredOutFourWhenAIsOne) {
  EXPECT_EQ(steps_of(problem("2", "12", "1")),
            (std::vector<TryStep>{b_over_a, addend, outside_term, constant, completed_form}));
  EXPECT_EQ(steps_of(problem("1", "6", "5")),
            (std::vector<TryStep>{addend, outside_term, constant, completed_form}));
  // Begin and end come from two separate calls, so parts_of has to give a view of the same storage
  // each time.
  EXPECT_EQ(std::vector<TryStep>(parts_of(addend).begin(), parts_of(addend).end()),
            (std::vector<TryStep>{half, square}));
  const ExactDerivation p = problem("2", "12", "1");
  // The value carries its sign, -(2 · 9) = -18, so the constant is c plus this value: 1 - 18 =
  // -17.
  EXPECT_EQ(value_of(p, outside_term), -18);
  EXPECT_EQ(value_of(p, constant), -17);
  EXPECT_EQ(value_of(p, addend), 9);
  EXPECT_EQ(value_of(p, square), 9);
}

}  // namespace
}  // namespace cs
