// Conversions between the extended format, doubles and integers, and the
// rounding to an integral value.
#include <bit>

#include "runtime/bit_cast.hpp"
#include "runtime/extended_soft/soft_extended.hpp"
#include "runtime/extended_soft/soft_internal.hpp"

namespace cs::soft {
namespace {

constexpr int double_bias = 1023;
constexpr int double_fraction_bits = 52;
constexpr std::uint64_t double_fraction_mask =
    (std::uint64_t{1} << double_fraction_bits) - 1;
constexpr std::uint64_t double_quiet_bit = std::uint64_t{1} << 51;
constexpr std::uint64_t double_sign = std::uint64_t{1} << 63;
constexpr std::uint64_t double_exponent_all_ones = std::uint64_t{0x7FF} << 52;

// A NaN's payload carried into a double: the leading fraction bits, quiet.
double nan_to_double(Extended x) {
  const std::uint64_t sign = x.sign_bit() ? double_sign : 0;
  const std::uint64_t fraction = (x.significand() >> 11) & double_fraction_mask;
  return cs::bit_cast<double>(sign | double_exponent_all_ones | fraction |
                               double_quiet_bit);
}

}  // namespace

Extended from_double(double value) {
  const auto bits = cs::bit_cast<std::uint64_t>(value);
  const bool negative = (bits & double_sign) != 0;
  const int field = static_cast<int>((bits >> double_fraction_bits) & 0x7FF);
  const std::uint64_t fraction = bits & double_fraction_mask;
  if (field == 0x7FF) {
    if (fraction == 0) return infinity(negative);
    // A NaN keeps its payload and becomes quiet.
    return make(negative, max_field, integer_bit | quiet_bit | fraction << 11);
  }
  if (field == 0) {
    if (fraction == 0) return zero(negative);
    // A subnormal double is a normal extended value.
    const int zeros = std::countl_zero(fraction);
    return make(negative, bias - double_bias + 1 - (zeros - 11), fraction << zeros);
  }
  return make(negative, field - double_bias + bias,
              integer_bit | fraction << 11);
}

RoundedDouble to_double(Extended x) {
  if (is_unsupported(x)) {
    return {cs::bit_cast<double>(double_sign | double_exponent_all_ones |
                                  double_quiet_bit),
            fault_invalid};
  }
  if (x.is_nan()) return {nan_to_double(x), is_signalling(x) ? fault_invalid : fault_none};
  const std::uint64_t sign = x.sign_bit() ? double_sign : 0;
  if (x.is_infinite()) {
    return {cs::bit_cast<double>(sign | double_exponent_all_ones), fault_none};
  }
  if (x.is_zero()) return {cs::bit_cast<double>(sign), fault_none};
  const Unpacked u = unpack(x);
  return round_to_double(u.negative, u.exponent, u128{u.significand} << 64);
}

Extended round_to_integer(Extended x) {
  if (!x.is_finite()) return x;
  if (is_unsupported(x)) return default_nan;
  if (x.is_zero()) return x;
  const Unpacked u = unpack(x);
  const int exponent = u.exponent - bias;  // of the integer bit
  if (exponent >= 63) return x;            // no fraction bits
  if (exponent < 0) {
    // Below 1: the nearest integer is 0 or 1; one half goes to the even 0.
    const bool above_half = exponent == -1 && u.significand > integer_bit;
    return above_half ? make(u.negative, bias, integer_bit) : zero(u.negative);
  }
  const int fraction_bits = 63 - exponent;
  const std::uint64_t unit = std::uint64_t{1} << fraction_bits;
  const std::uint64_t half = unit >> 1;
  const std::uint64_t fraction = u.significand & (unit - 1);
  std::uint64_t integral = u.significand - fraction;
  if (fraction > half || (fraction == half && (integral & unit) != 0)) {
    integral += unit;
    if (integral == 0) return make(u.negative, bias + exponent + 1, integer_bit);
  }
  return make(u.negative, bias + exponent, integral);
}

}  // namespace cs::soft
