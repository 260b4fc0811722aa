// Shared pieces of the software double-extended arithmetic: the encoding,
// the classification of operands, the one rounding routine and the NaN
// rules. Only the files of this folder include it.
#pragma once

#include <cstdint>

#include "runtime/extended.hpp"
#include "runtime/platform.hpp"

namespace cs::soft {

using u128 = platform::uint128;

constexpr int bias = Extended::exponent_bias;
constexpr int max_field = Extended::exponent_mask;  // infinities and NaNs
constexpr std::uint64_t integer_bit = Extended::integer_bit;
constexpr std::uint64_t quiet_bit = Extended::quiet_bit;
constexpr std::uint16_t sign_flag = 0x8000;

// The NaN the unit makes when an operation has no meaningful result.
constexpr Extended default_nan = Extended::from_bits(0xFFFF, 0xC000000000000000);

constexpr Extended make(bool negative, int field, std::uint64_t significand) {
  return Extended::from_bits(
      static_cast<std::uint16_t>((negative ? sign_flag : 0) | field), significand);
}
constexpr Extended infinity(bool negative) { return make(negative, max_field, integer_bit); }
constexpr Extended zero(bool negative) { return make(negative, 0, 0); }

// Encodings without the integer bit under a non-zero exponent field
// (unnormals, pseudo-infinities, pseudo-NaNs): the unit refuses them as
// operands with an invalid-operation fault and answers the default NaN.
constexpr bool is_unsupported(Extended x) {
  return x.exponent_field() != 0 && (x.significand() & integer_bit) == 0;
}
constexpr bool is_signalling(Extended x) {
  return x.is_nan() && (x.significand() & quiet_bit) == 0;
}
constexpr bool is_special(Extended x) {
  return x.exponent_field() == max_field || is_unsupported(x);
}

// A finite non-zero value taken apart: value = significand × 2^(exponent −
// bias − 63) with the integer bit (bit 63) set. Subnormals and the
// pseudo-denormals (exponent field 0 with the integer bit set) both count
// with the exponent of field 1, so the exponent of a subnormal drops below 1.
struct Unpacked {
  bool negative;
  int exponent;
  std::uint64_t significand;
};
Unpacked unpack(Extended x);

// x shifted right by `count` bits, with every bit shifted out folded into
// the lowest bit of the result, so rounding still sees that it was there.
constexpr u128 shift_right_sticky(u128 x, int count) {
  if (count <= 0) return x;
  if (count >= 128) return x != 0 ? 1 : 0;
  const bool lost = (x << (128 - count)) != 0;
  return (x >> count) | (lost ? 1 : 0);
}

// Rounds the exact value (−1)^negative × significand × 2^(exponent − bias −
// 127), with any bits lost earlier folded into the lowest bit, to nearest,
// ties to even, into the extended format. Subnormal results and overflow to
// infinity (fault_overflow) are handled here. A zero significand gives a
// zero of the given sign.
Rounded round_to_extended(bool negative, int exponent, u128 significand);

// The same for the double format; `exponent` is biased for the extended
// format, as above.
RoundedDouble round_to_double(bool negative, int exponent, u128 significand);

// The NaN result of an operation with a NaN or refused operand, with its
// faults: refused encodings give the default NaN; of two NaNs the quiet one
// wins over a signalling one, else the one with the larger significand (the
// positive one when the significands are equal); the result is quiet, and a
// signalling NaN raises fault_invalid. Only for operands of which at least
// one is special (is_special) and not an infinity.
Rounded propagate_nan(Extended a, Extended b);

// True when a NaN or a refused encoding decides the result.
constexpr bool decides_result(Extended x) { return x.is_nan() || is_unsupported(x); }

constexpr Rounded invalid_result() { return {default_nan, fault_invalid}; }

}  // namespace cs::soft
