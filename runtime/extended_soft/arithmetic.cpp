// The four rounded operations: special operands first, then the exact
// result of the finite operands, rounded once by round_to_extended.
#include <utility>

#include "runtime/extended_soft/soft_extended.hpp"
#include "runtime/extended_soft/soft_internal.hpp"

namespace cs::soft {
namespace {

// A finite value placed 63 bits up in 128 bits, for round_to_extended: its
// top bit is bit 126, so a sum of two cannot leave 128 bits, and an aligned
// smaller term keeps 63 bits below its last one exact.
struct Term {
  bool negative;
  int exponent;  // of bit 127
  u128 significand;
};
Term term(Extended x, bool negative) {
  const Unpacked u = unpack(x);
  return {negative, u.exponent + 1, u128{u.significand} << 63};
}
Rounded rounded(const Term& t) {
  return round_to_extended(t.negative, t.exponent, t.significand);
}

// Sum of two finite values; `b_negative` is the sign b takes in the sum.
Rounded add_finite(Extended a, Extended b, bool b_negative) {
  if (a.is_zero() && b.is_zero()) {
    // An exact zero sum is positive unless both terms are negative.
    return {zero(a.sign_bit() && b_negative), fault_none};
  }
  if (b.is_zero()) return rounded(term(a, a.sign_bit()));
  if (a.is_zero()) return rounded(term(b, b_negative));
  Term x = term(a, a.sign_bit());
  Term y = term(b, b_negative);
  if (x.exponent < y.exponent ||
      (x.exponent == y.exponent && x.significand < y.significand)) {
    std::swap(x, y);
  }
  const u128 smaller = shift_right_sticky(y.significand, x.exponent - y.exponent);
  if (x.negative == y.negative) {
    x.significand += smaller;
  } else {
    x.significand -= smaller;
    if (x.significand == 0) return {zero(false), fault_none};
  }
  return rounded(x);
}

Rounded add_signed(Extended a, Extended b, bool b_negative) {
  if (decides_result(a) || decides_result(b)) return propagate_nan(a, b);
  if (a.is_infinite() || b.is_infinite()) {
    if (a.is_infinite() && b.is_infinite() && a.sign_bit() != b_negative) {
      return invalid_result();
    }
    return {a.is_infinite() ? a : infinity(b_negative), fault_none};
  }
  return add_finite(a, b, b_negative);
}

}  // namespace

Rounded add(Extended a, Extended b) { return add_signed(a, b, b.sign_bit()); }

Rounded subtract(Extended a, Extended b) { return add_signed(a, b, !b.sign_bit()); }

Rounded multiply(Extended a, Extended b) {
  if (decides_result(a) || decides_result(b)) return propagate_nan(a, b);
  const bool negative = a.sign_bit() != b.sign_bit();
  if (a.is_infinite() || b.is_infinite()) {
    if (a.is_zero() || b.is_zero()) return invalid_result();
    return {infinity(negative), fault_none};
  }
  if (a.is_zero() || b.is_zero()) return {zero(negative), fault_none};
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  // The product of two 64-bit significands has its top bit at 127 or 126.
  const u128 product = u128{x.significand} * y.significand;
  return round_to_extended(negative, x.exponent + y.exponent - bias + 1, product);
}

Rounded divide(Extended a, Extended b) {
  if (decides_result(a) || decides_result(b)) return propagate_nan(a, b);
  const bool negative = a.sign_bit() != b.sign_bit();
  if (a.is_infinite()) {
    if (b.is_infinite()) return invalid_result();
    return {infinity(negative), fault_none};
  }
  if (b.is_infinite()) return {zero(negative), fault_none};
  if (b.is_zero()) {
    if (a.is_zero()) return invalid_result();
    return {infinity(negative), fault_divide_by_zero};
  }
  if (a.is_zero()) return {zero(negative), fault_none};

  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  // Long division in two 64-bit steps: the first gives the leading 64
  // quotient bits (the dividend is placed so that bit 63 is the first one),
  // the second the next 64; a non-zero final remainder is folded in.
  const bool shifted = x.significand < y.significand;
  const u128 dividend = u128{x.significand} << (shifted ? 64 : 63);
  const auto high = static_cast<std::uint64_t>(dividend / y.significand);
  const auto remainder = static_cast<std::uint64_t>(dividend % y.significand);
  const u128 next = u128{remainder} << 64;
  const auto low = static_cast<std::uint64_t>(next / y.significand);
  const bool inexact = next % y.significand != 0;
  const u128 quotient = (u128{high} << 64) | low | (inexact ? 1 : 0);
  const int exponent = x.exponent - y.exponent + bias - (shifted ? 1 : 0);
  return round_to_extended(negative, exponent, quotient);
}

}  // namespace cs::soft
