/*
 * Checks the exact numbers at their edges: how they are written as text, how digits become
 * integers and back, and the size at which a rational stops being accepted.
 */
#include <gtest/gtest.h>

#include "exact/rational.hpp"

namespace cs {
namespace {

TEST(RationalText, LowestTermsWithTheSignInFront) {
  EXPECT_EQ(rational_text(Rational(-10, 6)), "-5/3");
  EXPECT_EQ(rational_text(Rational(10) / -6), "-5/3");
  EXPECT_EQ(rational_text(Rational(4, 2)), "2");
  EXPECT_EQ(rational_text(Rational(0, 7)), "0");
  EXPECT_EQ(rational_text(Rational(-7)), "-7");
  EXPECT_EQ(rational_text(Rational(1, 12)), "1/12");
  EXPECT_EQ(rational_text(Rational(Integer(1) << 70)), "1180591620717411303424");
}

TEST(IntegerText, DigitsBothWays) {
  // The values sit on both sides of 10^19 and at 2^64, where one machine word runs out; the last
  // has a long run of inner zeros that must not be lost.
  for (const char* digits : {"0", "7", "10000000000000000000", "9999999999999999999",
                             "18446744073709551616", "100000000000000000000000000000000000001"}) {
    EXPECT_EQ(integer_text(integer_of_digits(digits)), digits);
    EXPECT_EQ(integer_of_digits(digits), Integer(digits));
  }
  EXPECT_EQ(integer_text(-(Integer(1) << 200)), "-" + (Integer(1) << 200).str());
  // Leading zeros do not make it octal, which would give 83.
  EXPECT_EQ(integer_of_digits("000123"), 123);
}

TEST(RationalBounds, NumeratorAndDenominatorFitInTwentyThousandBits) {
  const Integer largest = (Integer(1) << 20000) - 1;  // 20,000 bits
  const Integer beyond = Integer(1) << 20000;        // 20,001 bits
  EXPECT_TRUE(within_exact_bounds(Rational(0)));
  EXPECT_TRUE(within_exact_bounds(Rational(largest)));
  EXPECT_TRUE(within_exact_bounds(Rational(-largest)));
  EXPECT_TRUE(within_exact_bounds(Rational(Integer(1), largest)));
  EXPECT_FALSE(within_exact_bounds(Rational(beyond)));
  EXPECT_FALSE(within_exact_bounds(Rational(-beyond)));
  // The 3 keeps the fraction in lowest terms; a 2 would cancel and leave a denominator of 20,000
  // bits, which fits.
  EXPECT_FALSE(within_exact_bounds(Rational(Integer(3), beyond)));
}

}  // namespace
}  // namespace cs
