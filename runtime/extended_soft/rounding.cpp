// Rounding and packing: the one place where an exact intermediate result
// becomes a value of the extended or the double format.
#include <bit>

#include "runtime/bit_cast.hpp"
#include "runtime/extended_soft/soft_internal.hpp"

namespace cs::soft {
namespace {

int leading_zeros(u128 x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  if (high != 0) return std::countl_zero(high);
  return 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

struct Format {
  int precision;  // significand bits, the integer bit included
  int bias;
  int max_field;
};
constexpr Format extended_format{64, bias, max_field};
constexpr Format double_format{53, 1023, 0x7FF};

// The rounded significand and exponent field of a value in a format. A
// normal result has the integer bit (bit precision − 1) set; a subnormal one
// has field 0 and that bit clear.
struct Fields {
  std::uint64_t significand;
  int field;
  bool overflow;
};

// `exponent` is the extended-biased exponent of bit 127 of `significand`.
Fields round_fields(int exponent, u128 significand, Format format) {
  const int zeros = leading_zeros(significand);
  significand <<= zeros;
  int field = exponent - zeros - bias + format.bias;
  // Keep `precision` bits in the upper half and the rest, sticky, below.
  int drop = 64 - format.precision;
  if (field < 1) {
    drop += 1 - field;  // subnormal: fewer bits remain above the point
    field = 0;
  }
  const u128 shifted = shift_right_sticky(significand, drop);
  auto kept = static_cast<std::uint64_t>(shifted >> 64);
  const auto rest = static_cast<std::uint64_t>(shifted);
  if (rest > integer_bit || (rest == integer_bit && (kept & 1) != 0)) ++kept;

  const std::uint64_t top = std::uint64_t{1} << (format.precision - 1);
  if (field == 0) {
    if (kept >= top) field = 1;  // rounded up into the smallest normal
  } else if (format.precision == 64 ? kept == 0 : kept == top << 1) {
    kept = top;  // carried out of the significand
    ++field;
  }
  return {kept, field, field >= format.max_field};
}

}  // namespace

Rounded round_to_extended(bool negative, int exponent, u128 significand) {
  if (significand == 0) return {zero(negative), fault_none};
  const Fields f = round_fields(exponent, significand, extended_format);
  if (f.overflow) return {infinity(negative), fault_overflow};
  return {make(negative, f.field, f.significand), fault_none};
}

RoundedDouble round_to_double(bool negative, int exponent, u128 significand) {
  const std::uint64_t sign = negative ? std::uint64_t{1} << 63 : 0;
  if (significand == 0) return {cs::bit_cast<double>(sign), fault_none};
  const Fields f = round_fields(exponent, significand, double_format);
  if (f.overflow) {
    return {cs::bit_cast<double>(sign | std::uint64_t{0x7FF} << 52), fault_overflow};
  }
  const std::uint64_t fraction = f.significand & ((std::uint64_t{1} << 52) - 1);
  const auto field = static_cast<std::uint64_t>(f.field);
  return {cs::bit_cast<double>(sign | field << 52 | fraction), fault_none};
}

Unpacked unpack(Extended x) {
  int field = x.exponent_field();
  if (field == 0) field = 1;
  const std::uint64_t s = x.significand();
  const int zeros = std::countl_zero(s);
  return {x.sign_bit(), field - zeros, s << zeros};
}

}  // namespace cs::soft
