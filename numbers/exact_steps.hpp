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

// The significands' product a * b (r = (b, 0)) or their quotient a / b
// through b's reciprocal r (`reciprocal_of`), as the 64 bits of the result
// and the 64 below them: P = a * r, 192 bits in [2^190, 2^192), its top bit
// brought to bit 191 (`shifted` tells whether it had to be: the result then
// lies one binade lower). A product's bits are exact (and its lowest 64 are
// 0, left out). A quotient's P is at most the exact scaled quotient X and
// less than 2^64 below it, so its rounding is open only when `low` is within
// 2^65 of one half, or on it (`quotient_rounding_open`).
struct WideStep {
  std::uint64_t high;
  std::uint64_t low;
  unsigned shifted;
};
[[gnu::always_inline]] constexpr WideStep wide_step(std::uint64_t a, Reciprocal r) {
  using u128 = platform::uint128;
  const u128 by_low = u128{a} * r.low;
  const u128 by_high = u128{a} * r.high;
  const auto p0 = static_cast<std::uint64_t>(by_low);  // P = (p2, p1, p0)
  const auto carried = static_cast<std::uint64_t>(by_low >> 64);
  std::uint64_t p1 = static_cast<std::uint64_t>(by_high) + carried;
  std::uint64_t p2 = static_cast<std::uint64_t>(by_high >> 64) + static_cast<std::uint64_t>(p1 < carried);
  // Which of the two binades P is in is random for random operands: done
  // without a branch.
  const auto shifted = static_cast<unsigned>(1 - (p2 >> 63));
  p2 = (p2 << shifted) | ((p1 >> 63) & shifted);
  p1 = (p1 << shifted) | ((p0 >> 63) & shifted);
  return {p2, p1, shifted};
}

// A quotient's `low` of 2^63 - 2, 2^63 - 1 or 2^63: the fraction may be on
// either side of one half, or on it.
[[gnu::always_inline]] constexpr bool quotient_rounding_open(std::uint64_t low) {
  return low - (integer_bit - 2) <= 2;
}

// `high` rounded by the 64 bits below it, to nearest, ties to even, as the
// arithmetic rounds at 64 bits, without a branch on the data: one carry
// out of low + (2^63 - 1) + (high & 1). A carry out of the top bit gives
// 2^63 and one binade more in `field`.
[[gnu::always_inline]] constexpr std::uint64_t rounded_to_64_bits(std::uint64_t high, std::uint64_t low,
                                                                  int& field) {
  std::uint64_t sum = 0;
  const bool up = __builtin_add_overflow(low, (integer_bit - 1) + (high & 1), &sum);
  std::uint64_t significand = high + static_cast<std::uint64_t>(up);
  if (significand == 0) {  // carried out of the top bit: one binade up
    significand = integer_bit;
    ++field;
  }
  return significand;
}

// a / b, for normal a and b, rounded, when the result is normal and its
// rounding is clear from the wide step with the reciprocal r of b's
// significand (b's significand must not be 2^63, whose reciprocal does not
// fit); those left open, one in 2^62, are left to the arithmetic. An exact
// quotient has P just below X or on it, and rounds up onto it. a * b takes
// the same steps with r = (b's significand, 0), its tie decided to even.
// So both operations are one piece of code, and a caller that chooses
// between them at random (the sign of a power) chooses without a branch.
[[gnu::always_inline]] constexpr bool rounded_step(Extended a, Extended b, Reciprocal r, bool quotient,
                                                   Extended& out) {
  const WideStep p = wide_step(a.significand(), r);
  if (quotient & quotient_rounding_open(p.low)) return false;
  // A quotient: P = n * r stands for n * 2^191 / s, so a / b is the top 64
  // bits of P times 2^(Ea - Eb - 63). A product: the top 64 bits times
  // 2^(Ea + Eb - 63 + 1). Each less one binade when P had to be shifted.
  const int ea = a.exponent_field();
  const int eb = b.exponent_field();
  int field = (quotient ? ea - eb + Extended::exponent_bias : ea + eb - Extended::exponent_bias + 1) -
              static_cast<int>(p.shifted);
  if (field < 1) return false;  // below the normal range before rounding
  const std::uint64_t significand = rounded_to_64_bits(p.high, p.low, field);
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
