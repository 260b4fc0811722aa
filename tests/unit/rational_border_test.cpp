// The two-word path of Rational against Boost's cpp_rational, on values at
// the border of 63 bits where the products and sums overflow.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "exact/rational.hpp"

namespace cs {
namespace {

// A value of 1 to 64 bits, most often within a few units of 2^62, 2^63 or
// 2^64, or a small one, so that operations land on both sides of the
// border.
Integer border_integer(std::mt19937_64& rng) {
  const std::uint64_t word = rng();
  switch (word % 6) {
    case 0: return Integer(word % 13);
    case 1: return (Integer(1) << 62) + Integer(word % 9) - 4;
    case 2: return (Integer(1) << 63) + Integer(word % 9) - 4;
    case 3: return (Integer(1) << 64) - Integer(word % 5);
    case 4: return Integer(word >> (word % 64));
    default: return (Integer(1) << 31) + Integer(word % 7);  // squares near 2^62
  }
}

BigRational border_value(std::mt19937_64& rng) {
  Integer n = border_integer(rng);
  Integer d = border_integer(rng);
  if (d == 0) d = 1;
  if (rng() % 2 != 0) n = -n;
  return BigRational(n, d);
}

// The form Rational must hold: two words exactly when both fit in 63 bits.
bool fits_two_words(const BigRational& r) {
  const Integer limit = Integer(1) << 63;
  return abs(numerator(r)) < limit && denominator(r) < limit;
}

void expect_same(const Rational& got, const BigRational& want, const char* what) {
  EXPECT_EQ(got.to_big(), want) << what;
  EXPECT_EQ(got.is_small(), fits_two_words(want)) << what << ' ' << want;
  EXPECT_EQ(rational_text(got), rational_text(Rational(want))) << what;
}

TEST(RationalBorder, EveryOperationAgreesWithTheArbitraryPath) {
  std::mt19937_64 rng(20240611);
  for (int i = 0; i < 20000; ++i) {
    const BigRational bx = border_value(rng), by = border_value(rng);
    const Rational x(bx), y(by);
    expect_same(x, bx, "x");
    expect_same(x + y, BigRational(bx + by), "+");
    expect_same(x - y, BigRational(bx - by), "-");
    expect_same(x * y, BigRational(bx * by), "*");
    if (by != 0) expect_same(x / y, BigRational(bx / by), "/");
    expect_same(-x, BigRational(-bx), "negation");
    expect_same(abs(x), BigRational(abs(bx)), "abs");
    EXPECT_EQ(x == y, bx == by);
    EXPECT_EQ(x < y, bx < by) << bx << " < " << by;
    EXPECT_EQ(x > y, bx > by) << bx << " > " << by;
    EXPECT_EQ(x.sign(), bx.sign());
    EXPECT_EQ(numerator(x), numerator(bx));
    EXPECT_EQ(denominator(x), denominator(bx));
  }
}

TEST(RationalBorder, WordsAtTheirLimits) {
  const std::int64_t top = INT64_MAX;
  // The lowest int64 is never held in a word, whatever builds it.
  const struct {
    Rational got;
    BigRational want;
  } cases[] = {
      {Rational(INT64_MIN), BigRational(Integer(INT64_MIN))},
      {Rational(INT64_MIN, 3), BigRational(Integer(INT64_MIN), Integer(3))},
      {Rational(5, INT64_MIN), BigRational(Integer(-5), -Integer(INT64_MIN))},
      {Rational(UINT64_MAX), BigRational(Integer(UINT64_MAX))},
      {Rational(-top) - 1, BigRational(Integer(INT64_MIN))},
      {Rational(top) + 1, BigRational(Integer(top) + 1)},
      {Rational(top) * top, BigRational(Integer(top) * top)},
      {Rational(1, top) + Rational(1, top - 1),
       BigRational(Integer(1), Integer(top)) + BigRational(Integer(1), Integer(top - 1))},
      // Back into two words after a big intermediate.
      {(Rational(top) + 1) - 2, BigRational(Integer(top) - 1)},
      {Rational(top) * top / top, BigRational(Integer(top))},
      {Rational(-top, 2) * Rational(2, top), BigRational(-1)},
  };
  for (const auto& c : cases) expect_same(c.got, c.want, "limit");
}

TEST(RationalBorder, DivisionByZeroThrowsAsTheArbitraryPathDoes) {
  EXPECT_THROW(BigRational(1) / BigRational(0), std::overflow_error);
  EXPECT_THROW(Rational(1) / Rational(0), std::overflow_error);
  EXPECT_THROW(Rational(Integer(1) << 90) / Rational(0), std::overflow_error);
  EXPECT_THROW(BigRational(Integer(1), Integer(0)), boost::bad_rational);
  EXPECT_THROW(Rational(1, 0), boost::bad_rational);
  EXPECT_THROW(Rational(Integer(1), Integer(0)), boost::bad_rational);
}

TEST(RationalBorder, ANegativeDenominatorMovesItsSign) {
  EXPECT_EQ(rational_text(Rational(3, -6)), "-1/2");
  EXPECT_EQ(rational_text(Rational(-3, -6)), "1/2");
  EXPECT_EQ(rational_text(Rational(Integer(5), Integer(INT64_MIN))), "-5/9223372036854775808");
  EXPECT_EQ(rational_text(Rational(5, INT64_MIN)), "-5/9223372036854775808");
}

TEST(RationalBorder, CopiesAndMovesKeepTheValue) {
  const Rational big = Rational(Integer(1) << 100) / 3;
  Rational copy = big;
  EXPECT_EQ(copy, big);
  Rational moved = std::move(copy);
  EXPECT_EQ(moved, big);
  copy = Rational(2, 3);  // a moved-from value takes a new one
  EXPECT_EQ(copy, Rational(4, 6));
  Rational& same = moved;
  moved = same;  // assignment to itself keeps the value
  EXPECT_EQ(moved, big);
}

}  // namespace
}  // namespace cs
