// Integral powers by repeated squaring, bit for bit.
#include <gtest/gtest.h>

#include "runtime/checked.hpp"
#include "runtime/error_numbers.hpp"
#include "tutor/raise_to_power.hpp"

namespace cs {
namespace {

Checked of(double x) { return Checked::of(x); }

// Compares bits, because -0 and 0 are equal as numbers. The ASSERT leaves this helper before the
// value of a faulted result is looked at.
void expect_bits(const Checked& r, Extended expected) {
  ASSERT_FALSE(r.faulted()) << int(r.error());
  EXPECT_TRUE(r.value().same_bits(expected))
      << std::hex << r.value().sign_exponent() << ' ' << r.value().significand();
}

// The squares of 5e-324 and 1e300 lie outside a double's range but within the extended one, so
// neither may fault.
TEST(RaiseToPower, SquareIsOneRoundedMultiplication) {
  for (const double x : {3.0, -1.5, 1.0 / 3.0, 5e-324, 1e300, -7e150}) {
    const Extended e = Extended::from_double(x);
    expect_bits(raise_to_power(of(x), 2), multiply(e, e).value);
  }
}

TEST(RaiseToPower, ZeroAndReciprocalRules) {
  expect_bits(raise_to_power(of(0), 0), Extended::from_int(1));
  expect_bits(raise_to_power(of(-5), 0), Extended::from_int(1));
  expect_bits(raise_to_power(of(-0.0), 3), Extended::from_double(-0.0));
  // A zero base with a negative power gives a NaN as a value, not a division fault.
  const Checked nan = raise_to_power(of(0), -2);
  EXPECT_FALSE(nan.faulted());
  EXPECT_TRUE(nan.value().is_nan());
  expect_bits(raise_to_power(of(2), -3), Extended::from_double(0.125));
  expect_bits(raise_to_power(of(-2), 5), Extended::from_int(-32));
  // 5^27 is below 2^63, so the significand holds it whole.
  expect_bits(raise_to_power(of(10), 27),
              Extended::from_bits(0x4058, 0xCECB8F27F4200F3Au));  // 10^27 is exact
}

TEST(RaiseToPower, FaultsOfTheMultiplicationsAreCarried) {
  EXPECT_EQ(raise_to_power(of(1e300), 60).error(), error_overflow);
  // 2^32767 is past the largest extended exponent, 16383; its reciprocal below sinks to zero
  // without a fault.
  EXPECT_EQ(raise_to_power(of(2), 32767).error(), error_overflow);
  EXPECT_FALSE(raise_to_power(of(0.5), 32767).faulted());
  EXPECT_TRUE(raise_to_power(of(0.5), 32767).value().is_zero());
  EXPECT_EQ(raise_to_power(Checked::failed(error_division_by_zero), 2).error(),
            error_division_by_zero);
}

}  // namespace
}  // namespace cs
