// The term texts, decided on the coefficient's text, and raise_to_power.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/runtime_error.hpp"
#include "tutor/raise_to_power.hpp"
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
      // Decided on the text: 1 + 2^-52 reads "1".
      {1 + std::numeric_limits<double>::epsilon(), "", "+ ", "+ 1"},
  };
  for (const TermCase& c : cases) {
    EXPECT_EQ(leading_coefficient_text(c.x), c.leading) << c.x;
    EXPECT_EQ(linear_coefficient_text(c.x), c.linear) << c.x;
    EXPECT_EQ(signed_term_text(c.x), c.signed_term) << c.x;
  }
}

Checked of(double x) { return Checked::of(x); }

void expect_bits(const Checked& r, Extended expected) {
  ASSERT_FALSE(r.faulted()) << int(r.error());
  EXPECT_TRUE(r.value().same_bits(expected))
      << std::hex << r.value().sign_exponent() << ' ' << r.value().significand();
}

TEST(RaiseToPower, SquareIsOneRoundedMultiplication) {
  for (const double x : {3.0, -1.5, 1.0 / 3.0, 5e-324, 1e300, -7e150}) {
    const Extended e = Extended::from_double(x);
    expect_bits(raise_to_power(of(x), of(2)), multiply(e, e).value);
  }
}

TEST(RaiseToPower, ZeroAndReciprocalRules) {
  expect_bits(raise_to_power(of(0), of(0)), Extended::from_int(1));
  expect_bits(raise_to_power(of(-5), of(0)), Extended::from_int(1));
  expect_bits(raise_to_power(of(-0.0), of(3)), Extended::from_double(-0.0));
  expect_bits(raise_to_power(of(0), of(0.5)), Extended{});
  const Checked nan = raise_to_power(of(0), of(-2));
  EXPECT_FALSE(nan.faulted());
  EXPECT_TRUE(nan.value().is_nan());
  expect_bits(raise_to_power(of(2), of(-3)), Extended::from_double(0.125));
  expect_bits(raise_to_power(of(-2), of(5)), Extended::from_int(-32));
  expect_bits(raise_to_power(of(10), of(27)),
              Extended::from_bits(0x4058, 0xCECB8F27F4200F3Au));  // 10^27 is exact
}

TEST(RaiseToPower, FaultsOfTheMultiplicationsAreCarried) {
  EXPECT_EQ(raise_to_power(of(1e300), of(60)).error(), error_overflow);
  EXPECT_EQ(raise_to_power(of(2), of(70000)).error(), error_overflow);
  EXPECT_FALSE(raise_to_power(of(0.5), of(70000)).faulted());
  EXPECT_TRUE(raise_to_power(of(0.5), of(70000)).value().is_zero());
  EXPECT_EQ(raise_to_power(Checked::failed(error_division_by_zero), of(2)).error(),
            error_division_by_zero);
}

TEST(RaiseToPower, NegativeBaseWithFractionalExponentIsError5) {
  try {
    raise_to_power(of(-8), of(1.0 / 3.0));
    FAIL() << "no error raised";
  } catch (const RuntimeErrorRaised& raised) {
    EXPECT_EQ(raised.number, error_bad_argument);
    EXPECT_NE(raised.location, 0);
  }
}

TEST(RaiseToPower, OtherExponentsGoThroughTheLogarithm) {
  const struct {
    double x, y, expected;
  } cases[] = {{2, 0.5, 1.4142135623730951},
               {10, 2.5, 316.22776601683793},
               {1e-10, 0.25, 3.1622776601683794e-3},
               {1.0001, 100000.5, 22016.556793812437},
               {-1, 65537, -1},
               {-1, 65536 * 4.0, 1},
               {2, -70000.5, 0}};
  for (const auto& c : cases) {
    const Checked r = raise_to_power(of(c.x), of(c.y));
    ASSERT_FALSE(r.faulted()) << c.x << '^' << c.y;
    const double got = to_double(r.value()).value;
    if (c.expected == 0) {
      EXPECT_EQ(got, 0) << c.x << '^' << c.y;
    } else {
      EXPECT_NEAR(got / c.expected, 1.0, 1e-12) << c.x << '^' << c.y;
    }
  }
  EXPECT_EQ(raise_to_power(of(-2), of(65537)).error(), error_overflow);
  // Results beyond the double range are still extended values.
  const Checked big = raise_to_power(of(2), of(10000.5));
  ASSERT_FALSE(big.faulted());
  EXPECT_EQ(big.value().exponent_field(), Extended::exponent_bias + 10000);
}

}  // namespace
}  // namespace cs
