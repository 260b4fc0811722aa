// Steps of the number conversions done on the 80-bit patterns instead of
// through the arithmetic: results that are exact, and products whose one
// rounding is plain integer work.
//
// Each function says when it applies and returns false otherwise; the
// caller then performs the rounded operation. The one rounding done here
// is the arithmetic's own, bit for bit, only without a trip through the
// arithmetic unit. The tests check every step against the arithmetic.
#pragma once

#include <bit>
#include <cstdint>

#include "runtime/extended.hpp"
#include "runtime/platform.hpp"

namespace cs::exact_steps {

inline constexpr std::uint64_t integer_bit = Extended::integer_bit;

// A finite non-zero value whose pattern is a normal number.
constexpr bool is_normal(Extended x) {
  return x.exponent_field() != 0 && x.exponent_field() != Extended::exponent_mask &&
         (x.significand() & integer_bit) != 0;
}

// The reciprocal of a significand s (2^63 < s < 2^64): floor(2^191 / s),
// which lies strictly between 2^127 and 2^128.
struct Reciprocal {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};
constexpr Reciprocal reciprocal_of(std::uint64_t s) {
  using u128 = platform::uint128;
  // Long division of 2^191 = 2^63 * 2^128 by s, one 64-bit limb at a time;
  // the first limb's quotient is 0.
  u128 remainder = u128{integer_bit} % s;
  const u128 middle = (remainder << 64) / s;
  remainder = (remainder << 64) % s;
  const u128 low = (remainder << 64) / s;
  return {static_cast<std::uint64_t>(middle), static_cast<std::uint64_t>(low)};
}

// a / b, for normal a and b, rounded, when the result is normal and its
// rounding is clear from the 192-bit product P of a's significand with the
// reciprocal r of b's significand (`reciprocal_of`; b's significand must
// not be 2^63, whose reciprocal does not fit). P is at most the exact scaled
// quotient X and less than 2^64 below it, so only a fraction within 2^65 of
// one half (or an exact half, where a tie is possible) leaves the rounding
// open; those, one in 2^62, are left to the arithmetic. An exact quotient
// has P just below X or on it, and rounds up onto it. The one rounding is
// the arithmetic's: to nearest, ties to even, at 64 bits.
//
// The product of normal values takes the same steps with r = (b's
// significand, 0): P is then the exact 128-bit product of the significands
// times 2^64, its fraction below the 64 bits is exact, and a tie is
// decided to even. So both operations are one piece of code, and a caller
// that chooses between them at random (the sign of a power) chooses
// without a branch.
[[gnu::always_inline]] constexpr bool rounded_step(Extended a, Extended b, Reciprocal r, bool quotient,
                                                   Extended& out) {
  using u128 = platform::uint128;
  const std::uint64_t n = a.significand();
  const u128 by_low = u128{n} * r.low;
  const u128 by_high = u128{n} * r.high;
  const std::uint64_t p0 = static_cast<std::uint64_t>(by_low);  // P = (p2, p1, p0)
  const u128 middle = (by_low >> 64) + static_cast<std::uint64_t>(by_high);
  std::uint64_t p1 = static_cast<std::uint64_t>(middle);
  std::uint64_t p2 = static_cast<std::uint64_t>(by_high >> 64) + static_cast<std::uint64_t>(middle >> 64);
  // P is in [2^190, 2^192): bring its top bit to bit 191. (Which of the
  // two it is, is random for random operands: done without a branch.)
  const unsigned shifted = static_cast<unsigned>(1 - (p2 >> 63));
  p2 = (p2 << shifted) | ((p1 >> 63) & shifted);
  p1 = (p1 << shifted) | ((p0 >> 63) & shifted);
  // A quotient's fraction below the 64 bits is (p1, p0) against one half
  // at p1 = 2^63; after the shift P lies up to 2^65 below X. p1 = 2^63 -
  // 2, 2^63 - 1 or 2^63: the fraction may be on either side of one half,
  // or on it.
  if (quotient & (p1 - (integer_bit - 2) <= 2)) return false;
  // A quotient: P = n * r stands for n * 2^191 / s, so a / b is the top 64
  // bits of P times 2^(Ea - Eb - 63). A product: the top 64 bits times
  // 2^(Ea + Eb - 63 + 1). Each less one binade when P had to be shifted.
  const int ea = a.exponent_field();
  const int eb = b.exponent_field();
  int field = (quotient ? ea - eb + Extended::exponent_bias : ea + eb - Extended::exponent_bias + 1) -
              static_cast<int>(shifted);
  if (field < 1) return false;  // below the normal range before rounding
  // Rounded up above one half, and on it (a product's tie) to even; again
  // without a branch.
  std::uint64_t significand =
      p2 + (static_cast<std::uint64_t>(p1 > integer_bit) | (static_cast<std::uint64_t>(p1 == integer_bit) & p2 & 1));
  if (significand == 0) {  // carried out of the top bit: one binade up
    significand = integer_bit;
    ++field;
  }
  if (field >= Extended::exponent_mask) return false;
  out = Extended::from_bits(
      static_cast<std::uint16_t>((a.sign_bit() != b.sign_bit() ? 0x8000 : 0) | field), significand);
  return true;
}

[[gnu::always_inline]] constexpr bool rounded_quotient(Extended a, Extended b, Reciprocal r,
                                                       Extended& out) {
  if (!is_normal(a) || !is_normal(b) || (r.high & integer_bit) == 0) return false;
  return rounded_step(a, b, r, true, out);
}

// a * b, for normal a and b, rounded, when the result is normal: the
// significands give the exact 128-bit product in integers, which is rounded
// to nearest, ties to even, at 64 bits, the one rounding the arithmetic
// performs. Below the normal range (where the arithmetic rounds at a
// smaller precision) and above it (an overflow) the operation is left to
// the arithmetic.
constexpr bool rounded_product(Extended a, Extended b, Extended& out) {
  if (!is_normal(a) || !is_normal(b)) return false;
  return rounded_step(a, b, {b.significand(), 0}, false, out);
}

}  // namespace cs::exact_steps
