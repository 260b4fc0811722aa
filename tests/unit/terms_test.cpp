// The term texts, decided on the coefficient's text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/program_end.hpp"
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

}  // namespace
}  // namespace cs
