// A typed f(x) read into its exact polynomial and its tree: the notations
// of both encodings, the precedence of the implicit product, every reason
// a line gives no expression, the bounds, and the polynomial checked
// against a second evaluation of the tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exact/expression_reader.hpp"
#include "unit/support/expression_value.hpp"

namespace cs {
namespace {

Rational q(const char* text) {
  const std::string s = text;
  const std::size_t slash = s.find('/');
  if (slash == std::string::npos) return Rational(Integer(s));
  return Rational(Integer(s.substr(0, slash)), Integer(s.substr(slash + 1)));
}

// The points at which a polynomial and its tree are compared.
const std::vector<Rational>& points() {
  static const std::vector<Rational> p = {Rational(0), Rational(1), Rational(-2),
                                          Rational(1, 3), Rational(-7, 5)};
  return p;
}

TEST(ExpressionReader, ReadsEveryNotationToItsPolynomial) {
  const struct {
    std::string text;
    const char* c;
    const char* b;
    const char* a;  // of ax² + bx + c
  } cases[] = {
      {"2(x + 1)\xFD", "2", "4", "2"},           // ² in code page 437
      {"2(x + 1)\xC2\xB2", "2", "4", "2"},       // ² in UTF-8
      {"2(x + 1)^2", "2", "4", "2"},
      {"2(x + 1)**2", "2", "4", "2"},
      {"2(x + 1) ^ (2)", "2", "4", "2"},
      {"2\xFA(x+1)*(x+1)", "2", "4", "2"},
      {"2\xC3\x97(x+1)\xC2\xB7(x+1)", "2", "4", "2"},
      {"x(x+1)", "0", "1", "1"},
      {"(x+1)(x-1)", "-1", "0", "1"},
      {"2x", "0", "2", "0"},
      {"2 x", "0", "2", "0"},
      {"xx", "0", "0", "1"},
      {"X^2", "0", "0", "1"},
      {"-x^2", "0", "0", "-1"},
      {"-3^2", "-9", "0", "0"},
      {"x^0", "1", "0", "0"},
      {"3 \xE2\x88\x92 x", "3", "-1", "0"},   // U+2212
      // The implicit product is a product like "*", read from the left.
      {"1/2(x - 3)^2", "9/2", "-3", "1/2"},
      {"1/2x", "0", "1/2", "0"},
      {"6/2(1 + 2)", "9", "0", "0"},
      {"x/2(x + 2)", "0", "1", "1/2"},
      {"(x - 3)^2 \xF6 2", "9/2", "-3", "1/2"},
      {"(x - 3)^2 \xC3\xB7 2", "9/2", "-3", "1/2"},
      // Numbers in every form.
      {"1,5x", "0", "3/2", "0"},
      {"2(x + 1,5)^2", "9/2", "6", "2"},
      {"1 1/2x^2", "0", "0", "3/2"},
      {"-1 1/4(x-2)", "5/2", "-5/4", "0"},
      {"0.5e1x - .5", "-1/2", "5", "0"},
      // A leading name of the function.
      {"f(x) = x^2", "0", "0", "1"},
      {" F ( X )=x^2+1", "1", "0", "1"},
      {"y = 3x", "0", "3", "0"},
      {"Y=-x", "0", "-1", "0"},
  };
  for (const auto& c : cases) {
    const ExpressionReading reading = read_expression(c.text);
    ASSERT_EQ(reading.problem, ReadProblem::none) << c.text << " at " << reading.offset;
    RationalPolynomial expected;
    expected.coefficients[0] = q(c.c);
    expected.coefficients[1] = q(c.b);
    expected.coefficients[2] = q(c.a);
    EXPECT_EQ(reading.polynomial(), expected) << c.text;
  }
}

TEST(ExpressionReader, HigherDegreesAreRepresented) {
  const ExpressionReading cube = read_expression("(x + 1)\xC2\xB3 - x^9");
  ASSERT_EQ(cube.problem, ReadProblem::none);
  EXPECT_EQ(cube.polynomial().degree(), 9);
  EXPECT_EQ(cube.polynomial().coefficients[3], 1);
  EXPECT_EQ(cube.polynomial().coefficients[2], 3);
  // Terms of a high degree that cancel leave a quadratic.
  const ExpressionReading cancelled = read_expression("x^4 + x^2 - x^4");
  ASSERT_EQ(cancelled.problem, ReadProblem::none);
  EXPECT_EQ(cancelled.polynomial().degree(), 2);
}

TEST(ExpressionReader, TheTreeShowsHowItWasWritten) {
  const ExpressionReading reading = read_expression("3 - 4(x - 1)^2");
  ASSERT_EQ(reading.problem, ReadProblem::none);
  const ExpressionTree& tree = reading.tree;
  const ExpressionNode& top = tree.top();
  ASSERT_EQ(top.kind, NodeKind::sum);
  ASSERT_EQ(top.operands.size(), 2u);
  EXPECT_FALSE(top.operands[0].inverse);
  EXPECT_TRUE(top.operands[1].inverse);
  const ExpressionNode& term = tree.at(top.operands[1].node);
  ASSERT_EQ(term.kind, NodeKind::product);
  ASSERT_EQ(term.operands.size(), 2u);
  EXPECT_EQ(tree.at(term.operands[0].node).kind, NodeKind::number);
  const ExpressionNode& square = tree.at(term.operands[1].node);
  ASSERT_EQ(square.kind, NodeKind::power);
  EXPECT_EQ(square.exponent, 2);
  EXPECT_EQ(square.offset, 6u);  // the parentheses leave no node: x - 1 begins there
  EXPECT_EQ(tree.at(square.operands[0].node).kind, NodeKind::sum);
}

TEST(ExpressionReader, WhyALineGivesNoExpressionAndWhere) {
  const struct {
    std::string text;
    ReadProblem problem;
    std::size_t offset;
    char letter = 0;
  } cases[] = {
      {"", ReadProblem::empty, 0},
      {"   ", ReadProblem::empty, 0},
      {"f(x) =  ", ReadProblem::empty, 6},  // where the line ends
      {"x = 3", ReadProblem::equation, 2},
      {"f(x) = x^2 = 1", ReadProblem::equation, 11},
      {"y = x = 1", ReadProblem::equation, 6},
      {"2y", ReadProblem::other_variable, 1, 'y'},
      {"2(a + 1)^2", ReadProblem::other_variable, 2, 'a'},
      {"sin(x)", ReadProblem::other_variable, 0, 's'},
      {"f(x)", ReadProblem::other_variable, 0, 'f'},
      {"2 3", ReadProblem::two_values, 2},
      {"x 2", ReadProblem::two_values, 2},
      {"(x+1) 2", ReadProblem::two_values, 6},
      {"x^2, 3", ReadProblem::two_values, 3},
      {"(x+1,5)^2+2,5", ReadProblem::two_values, 4},  // two commas: neither is a decimal comma
      {"x^2 3", ReadProblem::two_values, 4},
      {"x2", ReadProblem::unreadable, 1},
      {"(x + 1", ReadProblem::unreadable, 6},
      {"((x)", ReadProblem::unreadable, 4},
      {"x + 1)", ReadProblem::unreadable, 5},
      {"x^2^2", ReadProblem::unreadable, 3},
      {"x^2**2", ReadProblem::unreadable, 3},
      {"x\xFD\xFD", ReadProblem::unreadable, 2},
      {"x^-1", ReadProblem::unreadable, 2},
      {"x^", ReadProblem::unreadable, 2},
      {"2 +", ReadProblem::unreadable, 3},
      {"2 + * x", ReadProblem::unreadable, 4},
      {"()", ReadProblem::unreadable, 1},
      {"x @ 1", ReadProblem::unreadable, 2},
      {"x + \xE2\x88", ReadProblem::unreadable, 4},
      {"1/x", ReadProblem::not_polynomial, 1},
      {"(x+1)^2/(x+1)", ReadProblem::not_polynomial, 7},
      {"x/(x - x)", ReadProblem::division_by_zero, 1},
      {"x^10", ReadProblem::beyond_bounds, 2},
      {"x^9*x", ReadProblem::beyond_bounds, 3},
      {"(x^5)^2", ReadProblem::beyond_bounds, 5},
      {"1e6000x * 1e6000", ReadProblem::beyond_bounds, 8},
      {"(1e3000x + 1)^9", ReadProblem::beyond_bounds, 13},
  };
  for (const auto& c : cases) {
    const ExpressionReading reading = read_expression(c.text);
    EXPECT_EQ(reading.problem, c.problem) << c.text;
    EXPECT_EQ(reading.offset, c.offset) << c.text;
    EXPECT_EQ(reading.letter, c.letter) << c.text;
    EXPECT_TRUE(reading.tree.nodes.empty()) << c.text;
  }
}

TEST(ExpressionReader, NestingUpToItsBoundAndNoFurther) {
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '(') + "x" +
           std::string(static_cast<std::size_t>(depth), ')') + "^2";
  };
  const ExpressionReading deepest = read_expression(nested(max_typed_nesting));
  EXPECT_EQ(deepest.problem, ReadProblem::none);
  EXPECT_EQ(deepest.polynomial().coefficients[2], 1);
  const ExpressionReading deeper = read_expression(nested(max_typed_nesting + 1));
  EXPECT_EQ(deeper.problem, ReadProblem::beyond_bounds);
  EXPECT_EQ(deeper.offset, static_cast<std::size_t>(max_typed_nesting));
  // Signs nest as parentheses do.
  EXPECT_EQ(read_expression(std::string(max_typed_nesting, '-') + "x").problem, ReadProblem::none);
  EXPECT_EQ(read_expression(std::string(max_typed_nesting + 1, '-') + "x").problem,
            ReadProblem::beyond_bounds);
  // Unbalanced either way.
  EXPECT_EQ(read_expression(std::string(40, '(') + "x").problem, ReadProblem::unreadable);
  EXPECT_EQ(read_expression("x" + std::string(40, ')')).offset, 1u);
}

TEST(ExpressionReader, LongLinesGetAVerdictAtOnce) {
  // The longest line read: 1024 bytes of x + x + ... .
  std::string sum = "x";
  while (sum.size() + 4 <= max_typed_line_bytes) sum += " + x";
  const ExpressionReading longest = read_expression(sum);
  ASSERT_EQ(longest.problem, ReadProblem::none);
  EXPECT_EQ(longest.polynomial().coefficients[1], static_cast<int>((sum.size() + 3) / 4));
  const ExpressionReading past = read_expression(sum + " + x");
  EXPECT_EQ(past.problem, ReadProblem::too_long);
  EXPECT_EQ(past.offset, max_typed_line_bytes);
  // Large numbers near the bounds, as many as a line holds.
  std::string large = "1e6000x";
  while (large.size() + 9 <= max_typed_line_bytes) large += " + 1e6000";
  EXPECT_EQ(read_expression(large).problem, ReadProblem::none);
  // A megabyte of anything: refused unread, but the blanks around a line
  // change nothing.
  const std::string blanks(1 << 20, ' ');
  EXPECT_EQ(read_expression(std::string(1 << 20, '(')).problem, ReadProblem::too_long);
  EXPECT_EQ(read_expression(std::string(1 << 20, 'x')).problem, ReadProblem::too_long);
  const ExpressionReading padded = read_expression(blanks + "x^2" + blanks);
  ASSERT_EQ(padded.problem, ReadProblem::none);
  EXPECT_EQ(padded.polynomial().coefficients[2], 1);
}

// Forms of a(x + h)² + k for many a, h, k: the polynomial is the one
// worked out directly, at every point, and the tree gives the same values.
TEST(ExpressionReader, ExactBySubstitution) {
  const Rational values[] = {Rational(-3), Rational(-1, 2), Rational(0), Rational(2, 3),
                             Rational(5)};
  const auto text = [](const Rational& r) { return "(" + rational_text(r) + ")"; };
  for (const Rational& a : values) {
    for (const Rational& h : values) {
      for (const Rational& k : values) {
        const std::string forms[] = {
            text(a) + "(x + " + text(h) + ")^2 + " + text(k),
            text(k) + " - " + text(-a) + "\xC2\xB7(" + text(h) + " + x)\xFD",
            "(x - -" + text(h) + ")**2 * " + text(a) + " + " + text(k),
            text(a) + "x^2 + 2" + text(a * h) + "x + " + text(a * h * h + k),
        };
        for (const std::string& form : forms) {
          const ExpressionReading reading = read_expression(form);
          ASSERT_EQ(reading.problem, ReadProblem::none) << form << " at " << reading.offset;
          for (const Rational& x : points()) {
            const Rational expected = a * (x + h) * (x + h) + k;
            EXPECT_EQ(reading.polynomial().at(x), expected) << form;
            EXPECT_EQ(testing::value_of_tree(reading.tree, x), expected) << form;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace cs
