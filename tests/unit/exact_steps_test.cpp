#include <gtest/gtest.h>

#include <random>

#include "numbers/decimal_scaling.hpp"
#include "numbers/exact_steps.hpp"
#include "runtime/extended_soft/soft_extended.hpp"
#include "support/extended_bits.hpp"

namespace cs {
namespace {

using namespace exact_steps;

// a / 10^j for 1 <= j <= 27 through the reciprocal of the exact power, as
// the conversions divide by the table's small powers.
bool quotient_by_small_power(Extended a, unsigned j, Extended& out) {
  if (j < 1 || j > static_cast<unsigned>(largest_exact_power)) return false;
  const Extended p = exact_powers_of_ten[j];
  return rounded_quotient(a, p, reciprocal_of(p.significand()), out);
}

// Significands with few significant bits, so that exact results are common.
std::uint64_t short_significand(std::mt19937_64& rng) {
  const int bits = 1 + static_cast<int>(rng() % 64);
  const std::uint64_t v = (rng() >> (64 - bits)) | (std::uint64_t{1} << (bits - 1));
  return v << (64 - bits);
}

TEST(ExactSteps, ProductsOfShortSignificandsAreTheArithmeticsProducts) {
  std::mt19937_64 rng(11);
  long taken = 0;
  for (int i = 0; i < 200000; ++i) {
    const Extended a = Extended::from_bits(
        static_cast<std::uint16_t>((rng() & 0x8000) | (1 + rng() % 0x7FFE)), short_significand(rng));
    const Extended b = i % 2 == 0 ? exact_power_of_ten(static_cast<int>(rng() % 28))
                                  : Extended::from_bits(static_cast<std::uint16_t>(16300 + rng() % 160),
                                                        short_significand(rng));
    Extended exact;
    if (rounded_product(a, b, exact)) {
      ++taken;
      const Rounded r = multiply(a, b);
      ASSERT_PRED2(same_pattern, exact, r.value) << pattern_text(a) << " * " << pattern_text(b);
      ASSERT_EQ(r.faults, fault_none);
    }
  }
  EXPECT_GT(taken, 20000);
}

TEST(ExactSteps, RoundedProductsAreTheArithmeticsProducts) {
  std::mt19937_64 rng(14);
  long taken = 0;
  for (int i = 0; i < 400000; ++i) {
    // Full and short significands (ties and carries), over the whole range
    // and, every fourth case, with a product at the edges of the normal
    // range.
    const std::uint64_t sa = i % 3 == 0 ? short_significand(rng) : rng() | (std::uint64_t{1} << 63);
    const std::uint64_t sb = i % 5 == 0 ? ~std::uint64_t{0} - rng() % 4 : rng() | (std::uint64_t{1} << 63);
    const int fa = 1 + static_cast<int>(rng() % 0x7FFE);
    int fb = 1 + static_cast<int>(rng() % 0x7FFE);
    if (i % 4 == 0) {
      const int target = rng() % 2 == 0 ? static_cast<int>(rng() % 3) : 0x7FFE - static_cast<int>(rng() % 3);
      fb = target - fa + Extended::exponent_bias;
      if (fb < 1 || fb > 0x7FFE) continue;
    }
    const Extended a = Extended::from_bits(static_cast<std::uint16_t>((rng() & 0x8000) | fa), sa);
    const Extended b = Extended::from_bits(static_cast<std::uint16_t>((rng() & 0x8000) | fb), sb);
    Extended rounded;
    const Rounded r = multiply(a, b);
    if (rounded_product(a, b, rounded)) {
      ++taken;
      ASSERT_PRED2(same_pattern, rounded, r.value) << pattern_text(a) << " * " << pattern_text(b);
      ASSERT_EQ(r.faults, fault_none);
    } else {
      // Refused only outside the normal range.
      const int field = r.value.exponent_field();
      ASSERT_TRUE(field == 0 || field == 1 || field == Extended::exponent_mask ||
                  (r.value.significand() & (std::uint64_t{1} << 63)) == 0)
          << pattern_text(a) << " * " << pattern_text(b);
    }
  }
  EXPECT_GT(taken, 100000);
}

TEST(ExactSteps, RoundedQuotientsByPowersOfTenAreTheArithmeticsQuotients) {
  std::mt19937_64 rng(15);
  long taken = 0, cases = 0;
  for (int i = 0; i < 400000; ++i) {
    const unsigned j = 1 + static_cast<unsigned>(rng() % 27);
    std::uint64_t five = 1;
    for (unsigned k = 0; k < j; ++k) five *= 5;
    // Full significands over the whole range; gathered integers; exact
    // quotients and ties (multiples of 5^j, odd multiples of 5^j / 2 at
    // 65 bits); and quotients at the edges of the normal range.
    Extended a;
    switch (i % 4) {
      case 0:
        a = Extended::from_bits(static_cast<std::uint16_t>((rng() & 0x8000) | (1 + rng() % 0x7FFE)),
                                rng() | (std::uint64_t{1} << 63));
        break;
      case 1: a = Extended::from_uint(1 + (rng() >> (rng() % 64))); break;
      case 2: {
        const std::uint64_t limit = ~std::uint64_t{0} / five - 1;
        const std::uint64_t m = five * (1 + (rng() % 2 == 0 ? rng() % limit : rng() % 1000));
        a = Extended::from_uint(m);
        break;
      }
      default:
        a = Extended::from_bits(static_cast<std::uint16_t>(1 + rng() % 120), rng() | (std::uint64_t{1} << 63));
        break;
    }
    ++cases;
    Extended rounded;
    if (quotient_by_small_power(a, j, rounded)) {
      ++taken;
      const Rounded r = divide(a, exact_power_of_ten(static_cast<int>(j)));
      ASSERT_PRED2(same_pattern, rounded, r.value) << pattern_text(a) << " / 10^" << j;
    }
  }
  // Refused: results below the normal range and the rare open roundings.
  EXPECT_GT(taken, cases * 9 / 10);
  Extended out;
  EXPECT_FALSE(quotient_by_small_power(Extended::from_uint(3), 0, out));
  EXPECT_FALSE(quotient_by_small_power(Extended::from_uint(3), 28, out));
  EXPECT_FALSE(quotient_by_small_power(Extended::from_bits(0x0001, 1ull << 63), 1, out));
  EXPECT_FALSE(quotient_by_small_power(Extended::from_bits(0x4000, 1), 1, out));
  // An exact quotient and a tie are left to the arithmetic or given right.
  for (const std::uint64_t m : {5ull, 15ull, 25ull, 3ull * (1ull << 62)}) {
    if (quotient_by_small_power(Extended::from_uint(m), 1, out)) {
      EXPECT_PRED2(same_pattern, out, divide(Extended::from_uint(m), exact_power_of_ten(1)).value) << m;
    }
  }
}

TEST(ExactSteps, QuotientsByTablePowersAreTheArithmeticsQuotients) {
  // Every power of the table, by its reciprocal, against random values of
  // the whole range, short ones (exact quotients are common among them) and
  // the gathered integers and scaled values the conversions divide; against
  // both arithmetics.
  std::mt19937_64 rng(17);
  long cases = 0, taken = 0;
  for (unsigned m = 1; m <= power_table_top; ++m) {
    for (int i = 0; i < 24; ++i) {
      Extended a;
      switch (i % 3) {
        case 0:
          a = Extended::from_bits(static_cast<std::uint16_t>((rng() & 0x8000) | (1 + rng() % 0x7FFE)),
                                  rng() | (std::uint64_t{1} << 63));
          break;
        case 1: a = Extended::from_uint(1 + (rng() >> (rng() % 64))); break;
        default:
          a = Extended::from_bits(static_cast<std::uint16_t>((rng() & 0x8000) | (1 + rng() % 0x7FFE)),
                                  short_significand(rng));
          break;
      }
      ++cases;
      const Extended p = power_table.values[m];
      Extended rounded;
      if (rounded_quotient(a, p, power_table.reciprocals[m], rounded)) {
        ++taken;
        const Rounded r = divide(a, p);
        ASSERT_PRED2(same_pattern, rounded, r.value) << pattern_text(a) << " / 10^" << m;
        ASSERT_PRED2(same_pattern, rounded, soft::divide(a, p).value) << pattern_text(a) << " / 10^" << m;
      }
    }
  }
  // Refused: results outside the normal range and the rare open roundings.
  EXPECT_GT(taken, cases / 2);
  // No reciprocal for 10^0: refused, never a wrong value.
  Extended out;
  EXPECT_FALSE(rounded_quotient(Extended::from_uint(3), power_table.values[0], power_table.reciprocals[0], out));
}

TEST(ExactSteps, RefusesWhatIsNotANormalValue) {
  Extended out;
  const Extended one = Extended::from_uint(1);
  for (const Extended x : {Extended{}, Extended::from_bits(0, 1), Extended::from_bits(0x7FFF, 1ull << 63),
                           Extended::from_bits(0x4000, 1)}) {
    EXPECT_FALSE(rounded_product(x, one, out)) << pattern_text(x);
  }
  // Products and quotients outside the normal range are left to the
  // arithmetic.
  EXPECT_FALSE(rounded_product(Extended::from_bits(0x7FFE, 1ull << 63), Extended::from_uint(2), out));
  EXPECT_FALSE(rounded_product(Extended::from_bits(0x0001, 1ull << 63), Extended::from_double(0.5), out));
  const Extended ten = exact_power_of_ten(1);
  EXPECT_FALSE(rounded_quotient(Extended::from_bits(0x0001, 1ull << 63), ten,
                                reciprocal_of(ten.significand()), out));
}

}  // namespace
}  // namespace cs
