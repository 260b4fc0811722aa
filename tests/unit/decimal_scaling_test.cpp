#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "numbers/decimal_scaling.hpp"
#include "runtime/extended_soft/soft_extended.hpp"
#include "support/exact_decimal.hpp"
#include "support/extended_bits.hpp"

namespace cs {
namespace {

Extended from_pattern(exact::Pattern p) { return Extended::from_bits(p.sign_exponent, p.significand); }

Extended exact_ten_to(unsigned n) { return from_pattern(exact::nearest_extended(exact::power_of_ten(n))); }

Extended product(Extended a, Extended b) { return multiply(a, b).value; }

const Extended one = Extended::from_uint(1);

TEST(DecimalScaling, ConstantsAreTheNearestExtendedPowers) {
  for (unsigned j = 0; j < 10; ++j) {
    const unsigned power = 8u << j;
    EXPECT_PRED2(same_pattern, scaling_constants[j], exact_ten_to(power)) << "10^" << power;
  }
  // C0 and C1 are exact: 10^8 and 10^16 are 64-bit integers.
  EXPECT_PRED2(same_pattern, scaling_constants[0], Extended::from_uint(100000000));
  EXPECT_PRED2(same_pattern, scaling_constants[1], Extended::from_uint(10000000000000000));
}

TEST(DecimalScaling, PowerZeroReturnsTheValueUntouched) {
  // Not even a multiplication by 1: a pattern the arithmetic would refuse
  // comes back as it went in.
  const Extended unnormal = Extended::from_bits(0x4000, 0x4000000000000000);
  const Rounded r = scale_by_power_of_ten(unnormal, 0);
  EXPECT_PRED2(same_pattern, r.value, unnormal);
  EXPECT_EQ(r.faults, fault_none);
}

TEST(DecimalScaling, FollowsTheFixedOrderOfRoundings) {
  const Extended v = Extended::from_double(0.1);
  const Extended ten = Extended::from_uint(10);
  for (int n = 1; n <= 7; ++n) {
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    EXPECT_PRED2(same_pattern, scale_by_power_of_ten(v, static_cast<std::int16_t>(n)).value,
                 product(v, Extended::from_uint(p)))
        << n;
  }
  EXPECT_PRED2(same_pattern, scale_by_power_of_ten(v, 8).value, product(v, scaling_constants[0]));
  EXPECT_PRED2(same_pattern, scale_by_power_of_ten(v, 16).value, product(v, scaling_constants[1]));
  // 10^19 = 10^3 * C1 and 10^25 = 10^1 * C0 * C1, exact.
  EXPECT_PRED2(same_pattern, scale_by_power_of_ten(one, 19).value,
               Extended::from_uint(10000000000000000000u));
  EXPECT_PRED2(same_pattern, scale_by_power_of_ten(one, 25).value, exact_ten_to(25));
  EXPECT_PRED2(same_pattern, scale_by_power_of_ten(one, -19).value,
               divide(one, Extended::from_uint(10000000000000000000u)).value);
  // 300 = 4 + 8 + 32 + 256: 10^4 * C0 * C2 * C5, rounded after each step.
  const Extended p300 = product(product(product(Extended::from_uint(10000), scaling_constants[0]),
                                        scaling_constants[2]),
                                scaling_constants[5]);
  EXPECT_PRED2(same_pattern, scale_by_power_of_ten(v, 300).value, product(v, p300));
  EXPECT_PRED2(same_pattern, scale_by_power_of_ten(v, -300).value, divide(v, p300).value);
  // 4097 takes the step with C9 first, then multiplies by 10^1.
  EXPECT_PRED2(same_pattern, scale_by_power_of_ten(v, 4097).value,
               product(product(v, scaling_constants[9]), ten));
  EXPECT_PRED2(same_pattern, scale_by_power_of_ten(v, -4097).value,
               divide(divide(v, scaling_constants[9]).value, ten).value);
}

TEST(DecimalScaling, TheOrderOfRoundingsShowsInTheLastBit) {
  // 10^33 is built as 10 * C2 with one rounding; that lands one step away
  // from the extended value nearest to 10^33.
  const Extended built = scale_by_power_of_ten(one, 33).value;
  EXPECT_PRED2(same_pattern, built, product(Extended::from_uint(10), scaling_constants[2]));
  EXPECT_FALSE(built.same_bits(exact_ten_to(33)));
  EXPECT_EQ(built.sign_exponent(), exact_ten_to(33).sign_exponent());
  EXPECT_EQ(built.significand() - exact_ten_to(33).significand(), 1u);
}

TEST(DecimalScaling, PowersBuiltFromOneMatchTheTableWalk) {
  // power_of_ten takes the exact powers up to 10^27 from a table and skips
  // the multiplication by 1; every power must still be the walk's.
  for (unsigned m = 0; m <= 4096 + 4096; ++m) {
    Extended p = one;
    unsigned rest = m;
    if (rest > 4096) {
      p = scaling_constants[9];
      rest -= 4096;
    }
    std::uint64_t small = 1;
    for (unsigned i = 0; i < rest % 8; ++i) small *= 10;
    Extended walk = Extended::from_uint(small);
    for (unsigned j = 0; j < 10; ++j) {
      if ((rest >> 3) & (1u << j)) walk = product(walk, scaling_constants[j]);
    }
    if (rest != 0) p = product(p, walk);
    const Rounded built = power_of_ten(static_cast<std::uint16_t>(m));
    ASSERT_PRED2(same_pattern, built.value, p) << m;
    ASSERT_PRED2(same_pattern, scale_by_power_of_ten(one, static_cast<std::int16_t>(m)).value, p)
        << m;
    ASSERT_EQ(built.faults, m <= 4932 ? fault_none : fault_overflow) << m;
  }
}

TEST(DecimalScaling, TheCompiledTableIsTheWalkInBothArithmetics) {
  // The table is fixed at compile time from integer roundings; each entry
  // must be what the walk gives with the selected arithmetic, with the
  // native unit and with the software arithmetic, bit for bit.
  for (unsigned m = 0; m <= power_table_top; ++m) {
    Extended selected = exact_powers_of_ten[m & 7];
    Extended software = selected;
    for (unsigned j = 0; j < 10; ++j) {
      if (((m >> 3) >> j & 1u) == 0) continue;
      const Rounded a = multiply(selected, scaling_constants[j]);
      const Rounded b = soft::multiply(software, scaling_constants[j]);
      ASSERT_EQ(a.faults, fault_none) << m;
      ASSERT_EQ(b.faults, fault_none) << m;
      selected = a.value;
      software = b.value;
    }
    ASSERT_PRED2(same_pattern, power_table.values[m], selected) << m;
    ASSERT_PRED2(same_pattern, power_table.values[m], software) << m;
    const Rounded walked = power_by_walk(m);
    ASSERT_PRED2(same_pattern, walked.value, selected) << m;
    ASSERT_EQ(walked.faults, fault_none) << m;
  }
}

TEST(DecimalScaling, TheTableBuiltAtRunTimeIsTheCompiledOne) {
  // The WebAssembly build builds its table at start; it must hold the very
  // bits the native builds compile in.
  const auto built = std::make_unique<PowerTable>(PowerTable::AtRunTime{});
  static constexpr PowerTable compiled;
  for (unsigned m = 0; m <= power_table_top; ++m) {
    ASSERT_PRED2(same_pattern, built->values[m], compiled.values[m]) << m;
    ASSERT_EQ(built->reciprocals[m].high, compiled.reciprocals[m].high) << m;
    ASSERT_EQ(built->reciprocals[m].low, compiled.reciprocals[m].low) << m;
  }
}

TEST(DecimalScaling, ScalingOnThePatternsIsTheArithmetics) {
  // v times or over every table power, rounded on the patterns, against the
  // arithmetic's multiply and divide by the same power, native and software;
  // values over the whole range, and the integers that reading scales.
  std::mt19937_64 rng(23);
  long cases = 0, taken = 0;
  for (int n = -static_cast<int>(power_table_top); n <= static_cast<int>(power_table_top); ++n) {
    const Extended p = power_table.values[n < 0 ? -n : n];
    for (int i = 0; i < 8; ++i) {
      const Extended v =
          i % 2 == 0 ? Extended::from_bits(static_cast<std::uint16_t>((rng() & 0x8000) | (1 + rng() % 0x7FFE)),
                                           rng() | (std::uint64_t{1} << 63))
                     : Extended::from_uint(1 + (rng() >> (rng() % 64)));
      ++cases;
      Extended got;
      if (!scaled_on_patterns(v, n, got)) continue;
      ++taken;
      const Rounded native = n >= 0 ? multiply(v, p) : divide(v, p);
      const Rounded software = n >= 0 ? soft::multiply(v, p) : soft::divide(v, p);
      ASSERT_PRED2(same_pattern, got, native.value) << pattern_text(v) << " 10^" << n;
      ASSERT_PRED2(same_pattern, got, software.value) << pattern_text(v) << " 10^" << n;
      ASSERT_EQ(native.faults, fault_none);
    }
  }
  EXPECT_GT(taken, cases / 2);
}

TEST(DecimalScaling, OnlyPowersBeyondTheRangeOverflow) {
  EXPECT_EQ(scale_by_power_of_ten(one, 4932).faults, fault_none);
  EXPECT_EQ(scale_by_power_of_ten(one, 4933).faults, fault_overflow);
  EXPECT_EQ(scale_by_power_of_ten(one, -4932).faults, fault_none);
  // A large value times a moderate power overflows in the final step.
  EXPECT_EQ(scale_by_power_of_ten(Extended::from_bits(0x7FFE, ~std::uint64_t{0}), 1).faults,
            fault_overflow);
  // Powers past 10^8192 cannot be built at all: an overflowed power.
  const Rounded huge = scale_by_power_of_ten(one, 20000);
  EXPECT_TRUE(huge.value.is_infinite());
  EXPECT_EQ(huge.faults & fault_overflow, fault_overflow);
  const Rounded tiny = scale_by_power_of_ten(one, -20000);
  EXPECT_TRUE(tiny.value.is_zero());
  EXPECT_EQ(tiny.faults, fault_overflow);
}

}  // namespace
}  // namespace cs
