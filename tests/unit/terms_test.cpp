// The term texts, decided on the coefficient's text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/program_end.hpp"
#include "tutor/exact_terms.hpp"
#include "tutor/terms.hpp"

namespace cs {
namespace {

struct TermCase {
  double x;
  const char* leading;
  const char* linear;
  const char* signed_term;
};

TEST(TermTexts, WorkedValues) {
  const TermCase cases[] = {
      {1, "", "+ ", "+ 1"},
      {2, "2", "+ 2", "+ 2"},
      {-1, "-1", "- 1", "- 1"},
      {-3, "-3", "- 3", "- 3"},
      {0, "0", "+ 0", "+ 0"},
      {-0.0, "0", "+ 0", "+ 0"},
      {0.5, ".5", "+ .5", "+ .5"},
      {-0.25, "-.25", "- .25", "- .25"},
      {2.0 / 3.0, ".666666666666667", "+ .666666666666667", "+ .666666666666667"},
      {1e15, "1E+15", "+ 1E+15", "+ 1E+15"},
      // The longest forms of the double range, held in place with the sign.
      {-1.23456789012345e-300, "-1.23456789012345E-300", "- 1.23456789012345E-300",
       "- 1.23456789012345E-300"},
      {1.23456789012345e300, "1.23456789012345E+300", "+ 1.23456789012345E+300",
       "+ 1.23456789012345E+300"},
      // Decided on the text: 1 + 2^-52 reads "1".
      {1 + std::numeric_limits<double>::epsilon(), "", "+ ", "+ 1"},
  };
  for (const TermCase& c : cases) {
    EXPECT_EQ(leading_coefficient_text(c.x), c.leading) << c.x;
    EXPECT_EQ(linear_coefficient_text(c.x), c.linear) << c.x;
    EXPECT_EQ(signed_term_text(c.x), c.signed_term) << c.x;
  }
}

// The renderer, one line of each model in each style: the decimals write
// every term as the default run does; the exact terms write no term of 0,
// no 1 in front of x, and a fraction in front of x or "(" in parentheses.
TEST(Renderer, PolynomialsAndCompletedSquaresInBothStyles) {
  using P = Polynomial<Rational>;
  using S = CompletedSquare<Rational>;
  const Rational third(1, 3), five_thirds(5, 3), half(1, 2);
  const struct {
    Text got;
    const char* want;
  } cases[] = {
      {rendered_text<DecimalTerms>(Polynomial<double>{1, -1, 0}), "x\xFD - 1x + 0"},
      {rendered_text<DecimalTerms>(Polynomial<double>{2.5, 1, -0.25}), "2.5x\xFD + x - .25"},
      {rendered_text<DecimalTerms>(CompletedSquare<double>{-1, -2, 0}), "-1(x - 2)\xFD + 0"},
      {rendered_text<ExactTerms>(P{3, -1, 0}), "3x\xFD - x"},
      {rendered_text<ExactTerms>(P{-1, 1, -1}), "-x\xFD + x - 1"},
      {rendered_text<ExactTerms>(P{five_thirds, five_thirds, five_thirds}),
       "(5/3)x\xFD + (5/3)x + 5/3"},
      {rendered_text<ExactTerms>(P{-five_thirds, -five_thirds, -five_thirds}),
       "-(5/3)x\xFD - (5/3)x - 5/3"},
      {rendered_text<ExactTerms>(P{-2, third, 0}), "-2x\xFD + (1/3)x"},
      {rendered_text<ExactTerms>(S{half, -3, 1}), "(1/2)(x - 3)\xFD + 1"},
      {rendered_text<ExactTerms>(S{-half, third, 0}), "-(1/2)(x + 1/3)\xFD"},
      {rendered_text<ExactTerms>(S{-1, -five_thirds, Rational(-1, 12)}),
       "-(x - 5/3)\xFD - 1/12"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
}  // namespace cs
