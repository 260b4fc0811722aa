/*
 * Checks the steps of completing the square in rational arithmetic, first as reduced fraction text
 * and then by rebuilding b and c from them, and checks which inputs get no derivation.
 */
#include <gtest/gtest.h>

#include "exact/exact_derivation.hpp"

namespace cs {
namespace {

Rational q(long n, long d = 1) { return Rational(n, d); }

TEST(ExactDerivation, StepsInLowestTerms) {
  const struct {
    Rational a, b, c;
    // The addend is half squared, the moved term a times that, and the constant c minus the moved
    // term: for 3, -5, 2, 3 · 25/36 = 25/12 and 2 - 25/12 = -1/12.
    const char *b_over_a, *half, *addend, *moved_term, *constant;
  } cases[] = {
      {q(3), q(-5), q(2), "-5/3", "-5/6", "25/36", "25/12", "-1/12"},
      {q(5, 2), q(1, 3), q(0), "2/15", "1/15", "1/225", "1/90", "-1/90"},
      {q(1), q(2), q(5), "2", "1", "1", "1", "4"},
      {q(-1), q(4), q(0), "-4", "-2", "4", "-4", "4"},
      {q(1, 3), q(2, 3), q(-7, 4), "2", "1", "1", "1/3", "-25/12"},
  };
  for (const auto& c : cases) {
    const auto d = derive_exactly(c.a, c.b, c.c);
    // Stops here on an empty result, since the lines below dereference it.
    ASSERT_TRUE(d) << c.b_over_a;
    EXPECT_EQ(rational_text(d->b_over_a), c.b_over_a);
    EXPECT_EQ(rational_text(d->half), c.half);
    EXPECT_EQ(rational_text(d->addend), c.addend);
    EXPECT_EQ(rational_text(d->moved_term), c.moved_term);
    EXPECT_EQ(rational_text(d->constant), c.constant);
    // a(x + h)² + k expands back to ax² + bx + c.
    EXPECT_EQ(c.a * 2 * d->half, c.b);
    EXPECT_EQ(c.a * d->half * d->half + d->constant, c.c);
  }
}

TEST(ExactDerivation, NoneForAZeroAOrBOrPastTheBounds) {
  EXPECT_FALSE(derive_exactly(q(0), q(1), q(1)));
  EXPECT_FALSE(derive_exactly(q(1), q(0), q(1)));
  // b of 15,000 bits: its square passes 20,000 bits.
  EXPECT_FALSE(derive_exactly(q(1), Rational(Integer(1) << 15000), q(0)));
  EXPECT_FALSE(derive_exactly(q(1), q(1), Rational(Integer(1) << 20000)));
  // The square, 2^18000, takes 18,001 bits and so stays within the bound.
  EXPECT_TRUE(derive_exactly(q(1), Rational(Integer(1) << 9000), q(0)));
}

}  // namespace
}  // namespace cs
