// The learner's completed square judged against f: every equivalent form of
// the shape is right, an equivalent answer of another shape is not in the
// completed form, a wrong one names which of a, h, k differ, and a line
// that is no expression keeps the reader's reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exact/completed_form.hpp"

namespace cs {
namespace {

struct Problem {
  Rational a, b, c;
};

// 2x² + 4x + 5 = 2(x + 1)² + 3
const Problem two_one_three{2, 4, 5};
// -x² + 4x + 1 = -(x - 2)² + 5
const Problem minus_two_five{-1, 4, 1};
// 9x² - 18x + 10 = 9(x - 1)² + 1
const Problem nine_one_one{9, -18, 10};
// -4x² + 8x - 1 = -4(x - 1)² + 3
const Problem minus_four{-4, 8, -1};
// x² - 6x + 9 = (x - 3)²
const Problem square_only{1, -6, 9};
// x² + 1: b = 0, h = 0
const Problem no_b{1, 0, 1};
// x²/2 - 3x + 9/2 = 1/2(x - 3)²
const Problem half{Rational(1, 2), -3, Rational(9, 2)};

FormJudgement judge(const Problem& p, const std::string& text) {
  return judge_completed_form(p.a, p.b, p.c, text);
}

TEST(CompletedForm, EveryEquivalentFormOfTheShapeIsRight) {
  const struct {
    Problem problem;
    std::string text;
  } cases[] = {
      {two_one_three, "2(x + 1)^2 + 3"},
      {two_one_three, "2(x + 1)\xFD + 3"},
      {two_one_three, "2(x + 1)\xC2\xB2 + 3"},
      {two_one_three, "f(x) = 2(x + 1)**2 + 3"},
      {two_one_three, "y = 3 + 2(x + 1)^2"},    // terms in any order
      {two_one_three, "2(1 + x)^2 + 3"},
      {two_one_three, "2(-1 - x)^2 + 3"},       // (h - x)²
      {two_one_three, "(x + 1)^2\xFA" "2 + 3"},  // (x + h)²·a
      {two_one_three, "(x+1)^2*2+3"},
      {two_one_three, "4/2(x + 1)^2 + 3"},      // a in any terms
      {two_one_three, "2\xC3\x97(x + 1)^2 + 3"},
      {two_one_three, "-(-2)(x + 1)^2 + 3"},
      {two_one_three, "3 - -2(x + 1)^2"},
      {two_one_three, "(2x + 2)^2/2 + 3"},      // the linear part times a number
      {two_one_three, "1/2(2x + 2)^2 + 3"},
      {two_one_three, "2(x + 1)^2 + 1 + 2"},    // k as several numbers
      {two_one_three, "2(x + 1)^2 + 3,0"},
      {two_one_three, "2(x + 1 + 0)^2 + 3"},
      {two_one_three, "((2(x + 1)^2) + 3)"},
      {two_one_three, "2(x + 1)^2 - (-3)"},
      {minus_two_five, "-(x - 2)^2 + 5"},
      {minus_two_five, "5 - (x - 2)^2"},
      {minus_two_five, "5 - (2 - x)^2"},
      {minus_two_five, "-1(x - 2)\xFD + 5"},
      {minus_two_five, "(x - 2)^2\xC2\xB7(-1) + 5"},
      {minus_two_five, "\xE2\x88\x92(x \xE2\x88\x92 2)\xC2\xB2 + 5"},
      {nine_one_one, "9(x - 1)^2 + 1"},
      {nine_one_one, "(3x - 3)^2 + 1"},
      {nine_one_one, "(3 - 3x)^2 + 1"},
      {nine_one_one, "3\xFA" "3(x - 1)^2 + 1"},  // a as a product of numbers
      {minus_four, "3 - 4(x - 1)\xFD"},
      {minus_four, "-4(x - 1)^2 + 3"},
      {square_only, "(x - 3)^2"},               // k left out
      {square_only, "(3 - x)^2"},
      {square_only, "(x - 3)^2 + 0"},
      {no_b, "x^2 + 1"},                        // h left out
      {no_b, "(x)^2 + 1"},
      {no_b, "(x + 0)\xFD + 1"},
      {half, "1/2(x - 3)^2"},                   // as the tutor prints it
      {half, "(x - 3)^2/2"},
      {half, "(x - 3)^2 \xF6 2"},
      {half, "0.5(x - 3)^2"},
      {half, "0,5(x - 3)^2"},
      {half, "(1/2)(x - 3)^2"},
      {half, "(x - 3)\xFD\xC3\xB7" "2"},
  };
  for (const auto& c : cases) {
    const FormJudgement j = judge(c.problem, c.text);
    EXPECT_EQ(j.verdict, FormVerdict::right) << c.text;
    ASSERT_TRUE(j.written) << c.text;
    EXPECT_EQ(*j.written, j.target) << c.text;
  }
}

TEST(CompletedForm, EquivalentButNotTheShape) {
  const struct {
    Problem problem;
    std::string text;
  } cases[] = {
      {two_one_three, "2x^2 + 4x + 5"},               // expanded
      {two_one_three, "5 + 4x + 2x\xFD"},
      {two_one_three, "2(x + 1)(x + 1) + 3"},         // the square not written
      {two_one_three, "2(x^2 + 2x + 1) + 3"},
      {two_one_three, "2((x + 1)^2 + 3/2)"},          // k inside
      {two_one_three, "(x + 1)^2 + (x + 1)^2 + 3"},   // two squares
      {two_one_three, "2 1/2(x + 1)^2 - 1/2(x + 1)^2 + 3"},
      {two_one_three, "2(x + 1)^2 + 3 + 0x"},
      {two_one_three, "2(x + 1)^2 + 4x - 4x + 3"},
      {two_one_three, "2(x + 1)^2 + 3 + x - x"},
      {square_only, "(x - 3)(x - 3)"},
      {square_only, "((x - 3)^2)^1"},             // a power of the square
      {no_b, "x\xC2\xB7x + 1"},
      {no_b, "x^2 + 0x + 1"},
  };
  for (const auto& c : cases) {
    const FormJudgement j = judge(c.problem, c.text);
    EXPECT_EQ(j.verdict, FormVerdict::not_completed_form) << c.text;
    EXPECT_FALSE(j.written) << c.text;
  }
}

TEST(CompletedForm, TheShapeButNotEquivalentSaysWhichPartDiffers) {
  const struct {
    Problem problem;
    std::string text;
    bool a, h, k;  // which differ
    const char* written;  // the learner's a, h, k
  } cases[] = {
      {two_one_three, "2(x - 1)^2 + 3", false, true, false, "2 -1 3"},
      {two_one_three, "2(x + 1)^2 - 3", false, false, true, "2 1 -3"},
      {two_one_three, "(x + 1)^2 + 3", true, false, false, "1 1 3"},
      {two_one_three, "2(x + 1)^2", false, false, true, "2 1 0"},
      {two_one_three, "2(x + 2)^2 + 1", false, true, true, "2 2 1"},
      {two_one_three, "(2x + 1)^2 + 3", true, true, false, "4 1/2 3"},
      {minus_two_five, "-(x - 2)^2 - 3", false, false, true, "-1 -2 -3"},  // 1 - 4, not 1 + 4
      {minus_two_five, "(x - 2)^2 + 5", true, false, false, "1 -2 5"},
      {minus_two_five, "-(x + 2)^2 + 5", false, true, false, "-1 2 5"},
      {nine_one_one, "(3x - 1)^2 + 1", false, true, false, "9 -1/3 1"},
      {half, "2(x - 3)^2", true, false, false, "2 -3 0"},
  };
  for (const auto& c : cases) {
    const FormJudgement j = judge(c.problem, c.text);
    EXPECT_EQ(j.verdict, FormVerdict::not_equivalent) << c.text;
    EXPECT_EQ(j.a_differs, c.a) << c.text;
    EXPECT_EQ(j.h_differs, c.h) << c.text;
    EXPECT_EQ(j.k_differs, c.k) << c.text;
    ASSERT_TRUE(j.written) << c.text;
    EXPECT_EQ(rational_text(j.written->a) + " " + rational_text(j.written->h) + " " +
                  rational_text(j.written->k),
              c.written)
        << c.text;
  }
  // Not f and not the shape either: nothing to compare part by part.
  for (const char* text : {"x + 1", "2x^2 + 4x", "(x + 1)(x + 2)", "7", "x^9"}) {
    const FormJudgement j = judge(two_one_three, text);
    EXPECT_EQ(j.verdict, FormVerdict::not_equivalent) << text;
    EXPECT_FALSE(j.written) << text;
    EXPECT_FALSE(j.a_differs || j.h_differs || j.k_differs) << text;
  }
}

TEST(CompletedForm, ALineThatIsNoExpressionKeepsTheReadersReason) {
  const struct {
    std::string text;
    FormVerdict verdict;
    ReadProblem problem;
    std::size_t offset;
  } cases[] = {
      {"", FormVerdict::no_answer, ReadProblem::empty, 0},
      {"  ", FormVerdict::no_answer, ReadProblem::empty, 0},
      {"2(x + 1)^2 + 3 = 0", FormVerdict::not_an_expression, ReadProblem::equation, 15},
      {"2(x + 1)^2, 3", FormVerdict::not_an_expression, ReadProblem::two_values, 10},
      {"2 (x + 1)^2 3", FormVerdict::not_an_expression, ReadProblem::two_values, 12},
      {"2/(x + 1)^2", FormVerdict::not_an_expression, ReadProblem::not_polynomial, 1},
      {"2(x + 1)^2/0", FormVerdict::not_an_expression, ReadProblem::division_by_zero, 10},
      {"2(y + 1)^2 + 3", FormVerdict::other_variable, ReadProblem::other_variable, 2},
      {"2(x + 1)^2 + 3)", FormVerdict::unreadable, ReadProblem::unreadable, 14},
      {"2(x + 1^2 + 3", FormVerdict::unreadable, ReadProblem::unreadable, 13},
      {"2(x + 1)^2 + ?", FormVerdict::unreadable, ReadProblem::unreadable, 13},
      {"2(x + 1)^22 + 3", FormVerdict::unreadable, ReadProblem::beyond_bounds, 9},
      {std::string(2000, '('), FormVerdict::unreadable, ReadProblem::too_long, 1024},
  };
  for (const auto& c : cases) {
    const FormJudgement j = judge(two_one_three, c.text);
    EXPECT_EQ(j.verdict, c.verdict) << c.text;
    EXPECT_EQ(j.problem, c.problem) << c.text;
    EXPECT_EQ(j.offset, c.offset) << c.text;
    EXPECT_FALSE(j.written) << c.text;
  }
  EXPECT_EQ(judge(two_one_three, "2(t + 1)^2").letter, 't');
}

TEST(CompletedForm, WithNoSquareToCompleteNoAnswerIsRight) {
  const FormJudgement line = judge_completed_form(0, 3, 1, "3x + 1");
  EXPECT_EQ(line.verdict, FormVerdict::not_completed_form);
  EXPECT_EQ(line.target, (SquareForm{0, 0, 1}));
  EXPECT_EQ(judge_completed_form(0, 0, 1, "0(x + 1)^2 + 1").verdict, FormVerdict::not_completed_form);
}

// The tutor's own text of a(x + h)² + k, for generated problems: a number
// before the parentheses as the tutor prints it ("1/2(x - 3)²", "-(x + 1)²").
std::string tutor_text(const SquareForm& f) {
  std::string text = f.a == 1 ? "" : f.a == -1 ? "-" : rational_text(f.a);
  text += f.h == 0 ? "x\xFD" : "(x " + std::string(f.h < 0 ? "- " : "+ ") +
                                   rational_text(f.h < 0 ? Rational(-f.h) : f.h) + ")\xFD";
  if (f.k != 0) {
    text += (f.k < 0 ? " - " : " + ") + rational_text(f.k < 0 ? Rational(-f.k) : f.k);
  }
  return text;
}

// Generated problems of every sign, whole and fractional: the tutor's text
// of f's completed square is right, and each of a, h, k moved by one is
// named as the one that differs.
TEST(CompletedForm, GeneratedProblemsByEverySign) {
  const std::vector<Rational> values = {Rational(-3), Rational(-1), Rational(-2, 3), Rational(0),
                                        Rational(1, 2), Rational(1), Rational(4)};
  int judged = 0;
  for (const Rational& a : values) {
    if (a == 0) continue;
    for (const Rational& b : values) {
      for (const Rational& c : values) {
        const FormJudgement right = judge_completed_form(a, b, c, tutor_text({a, b / (2 * a), c - b * b / (4 * a)}));
        ASSERT_EQ(right.verdict, FormVerdict::right)
            << rational_text(a) << " " << rational_text(b) << " " << rational_text(c);
        const SquareForm t = right.target;
        const SquareForm moved[] = {{t.a + 1, t.h, t.k}, {t.a, t.h + 1, t.k}, {t.a, t.h, t.k + 1}};
        for (int part = 0; part < 3; ++part) {
          if (moved[part].a == 0) continue;  // no square left to write
          const FormJudgement wrong = judge_completed_form(a, b, c, tutor_text(moved[part]));
          EXPECT_EQ(wrong.verdict, FormVerdict::not_equivalent) << tutor_text(moved[part]);
          EXPECT_EQ(wrong.a_differs, part == 0) << tutor_text(moved[part]);
          EXPECT_EQ(wrong.h_differs, part == 1) << tutor_text(moved[part]);
          EXPECT_EQ(wrong.k_differs, part == 2) << tutor_text(moved[part]);
        }
        ++judged;
      }
    }
  }
  EXPECT_EQ(judged, 6 * 7 * 7);
}

}  // namespace
}  // namespace cs
