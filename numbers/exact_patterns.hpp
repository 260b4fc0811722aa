// Steps of the number conversions done on the 80-bit patterns instead of
// through the arithmetic: results that are exact, and products whose one
// rounding is plain integer work.
//
// When the exact result of a multiplication or division is itself an
// extended value, rounding leaves it as it is: the pattern built here is
// the very result the arithmetic gives, bit for bit, only without a trip
// through the arithmetic unit. Each function says when it applies and
// returns false otherwise; the caller then performs the rounded operation.
// The same holds for rounding a positive value to an integer, which is
// exact bit work. The tests check every step against the arithmetic.
#pragma once

#include <array>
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

// A normal x as odd * 2^power2 (its magnitude).
struct OddPart {
  std::uint64_t odd;
  int power2;
};
constexpr OddPart odd_part(Extended x) {
  const int zeros = std::countr_zero(x.significand());
  return {x.significand() >> zeros, x.exponent_field() - Extended::exponent_bias - 63 + zeros};
}

// The normal value (-1)^negative * v * 2^power2 for v != 0, when its
// exponent is in the normal range.
constexpr bool make_value(bool negative, std::uint64_t v, int power2, Extended& out) {
  const int width = std::bit_width(v);
  const int field = Extended::exponent_bias + power2 + width - 1;
  if (field < 1 || field >= Extended::exponent_mask) return false;
  out = Extended::from_bits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | field),
                            v << (64 - width));
  return true;
}

// Divisibility by 5^j through the inverse of 5^j modulo 2^64: n is a
// multiple of 5^j exactly when n * inverse <= (2^64 - 1) / 5^j, and then
// that product is the quotient.
struct FivePowers {
  std::uint64_t inverse[28] = {};
  std::uint64_t limit[28] = {};
  constexpr FivePowers() {
    std::uint64_t five = 1;
    for (int j = 0; j < 28; ++j) {
      std::uint64_t inv = five;  // correct to 3 bits for an odd number
      for (int i = 0; i < 5; ++i) inv *= 2 - five * inv;
      inverse[j] = inv;
      limit[j] = ~std::uint64_t{0} / five;
      five *= 5;
    }
  }
};
inline constexpr FivePowers five_powers;

// a / 10^j, for normal a and j <= 27, when the quotient is exact and
// normal: 5^j divides the odd part of a.
inline bool exact_quotient_by_power_of_ten(Extended a, unsigned j, Extended& out) {
  if (j > 27 || !is_normal(a)) return false;
  const OddPart x = odd_part(a);
  const std::uint64_t quotient = x.odd * five_powers.inverse[j];
  if (quotient > five_powers.limit[j]) return false;
  return make_value(a.sign_bit(), quotient, x.power2 - static_cast<int>(j), out);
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

// rounded_quotient for operands known to be normal, with b's reciprocal.
[[gnu::always_inline]] constexpr bool rounded_quotient_of_normals(Extended a, Extended b, Reciprocal r,
                                                                  Extended& out) {
  return rounded_step(a, b, r, true, out);
}

[[gnu::always_inline]] constexpr bool rounded_quotient(Extended a, Extended b, Reciprocal r,
                                                       Extended& out) {
  if (!is_normal(a) || !is_normal(b) || (r.high & integer_bit) == 0) return false;
  return rounded_quotient_of_normals(a, b, r, out);
}

// rounded_product (below) for operands known to be normal.
[[gnu::always_inline]] constexpr bool rounded_product_of_normals(Extended a, Extended b, Extended& out) {
  return rounded_step(a, b, {b.significand(), 0}, false, out);
}

// a * b, for normal a and b, rounded, when the result is normal: the
// significands give the exact 128-bit product in integers, which is rounded
// to nearest, ties to even, at 64 bits, the one rounding the arithmetic
// performs. Below the normal range (where the arithmetic rounds at a
// smaller precision) and above it (an overflow) the operation is left to
// the arithmetic.
constexpr bool rounded_product(Extended a, Extended b, Extended& out) {
  if (!is_normal(a) || !is_normal(b)) return false;
  return rounded_product_of_normals(a, b, out);
}

// round_to_integer (to nearest, ties to even) of a positive normal value.
constexpr Extended round_positive_to_integer(Extended x) {
  const int e = x.exponent_field() - Extended::exponent_bias;
  if (e >= 63) return x;  // already integral
  const std::uint64_t s = x.significand();
  if (e < 0) {
    // Below 1: 1 when above one half, else 0 (one half is a tie to 0).
    const bool above_half = e == -1 && s > integer_bit;
    return above_half ? Extended::from_bits(Extended::exponent_bias, integer_bit) : Extended{};
  }
  const int shift = 63 - e;  // fraction bits, 1..63
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  const std::uint64_t fraction = s & ((half << 1) - 1);
  std::uint64_t integer = s >> shift;
  if (fraction > half || (fraction == half && (integer & 1) != 0)) ++integer;
  if (integer >> (e + 1) != 0) {
    // Carried into the next power of two.
    return Extended::from_bits(static_cast<std::uint16_t>(x.sign_exponent() + 1), integer_bit);
  }
  return Extended::from_bits(x.sign_exponent(), integer << shift);
}

}  // namespace cs::exact_steps

namespace cs {

// 10^m for 0 <= m <= 27, exact: 10^m = 5^m * 2^m and 5^27 < 2^64.
constexpr Extended exact_power_of_ten(int m) {
  std::uint64_t five = 1;
  for (int i = 0; i < m; ++i) five *= 5;
  int width = 0;
  for (std::uint64_t f = five; f != 0; f >>= 1) ++width;
  return Extended::from_bits(
      static_cast<std::uint16_t>(Extended::exponent_bias + width - 1 + m),
      five << (64 - width));
}

// 10^0 .. 10^27, each exact. Building 10^m for m <= 27 in the table order
// multiplies exact factors into exact products, so these are the very values
// the table walk gives, without its multiplications.
inline constexpr int largest_exact_power = 27;
inline constexpr auto exact_powers_of_ten = [] {
  std::array<Extended, largest_exact_power + 1> powers{};
  for (int m = 0; m <= largest_exact_power; ++m) powers[m] = exact_power_of_ten(m);
  return powers;
}();

// a < b for values that are positive and normal (or +0): the patterns of
// such values order as the values do.
constexpr bool less_positive(Extended a, Extended b) {
  return a.sign_exponent() != b.sign_exponent() ? a.sign_exponent() < b.sign_exponent()
                                                : a.significand() < b.significand();
}

}  // namespace cs

namespace cs::exact_steps {

// a / 10^j for 1 <= j <= 27, rounded as rounded_quotient rounds it, through
// the reciprocals of the exact powers.
inline constexpr auto exact_power_reciprocals = [] {
  std::array<Reciprocal, largest_exact_power + 1> r{};
  for (int j = 1; j <= largest_exact_power; ++j) r[j] = reciprocal_of(exact_powers_of_ten[j].significand());
  return r;
}();
constexpr bool rounded_quotient_by_power_of_ten(Extended a, unsigned j, Extended& out) {
  if (j < 1 || j > largest_exact_power) return false;
  return rounded_quotient(a, exact_powers_of_ten[j], exact_power_reciprocals[j], out);
}

}  // namespace cs::exact_steps
