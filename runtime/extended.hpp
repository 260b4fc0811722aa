// The double-extended value type and its arithmetic.
//
// Every number the tutor computes is an IEEE 754 double-extended value:
// a sign bit, a 15-bit exponent with bias 16383 and a 64-bit significand
// with an explicit integer bit. Every operation rounds to nearest, ties to
// even, at 64-bit precision.
//
// An `Extended` is plain data (the 80-bit pattern); the operations below are
// the only place that knows how the arithmetic is carried out, so the
// implementation behind them can change without touching any caller.
//
// Faults are never left in a floating-point environment: each operation
// says, in its result, which of the three caught faults it raised.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

namespace cs {

// The faults the arithmetic reports. One operation can raise several.
enum Fault : unsigned {
  fault_none = 0,
  fault_invalid = 1,         // 0/0, inf-inf, 0*inf, inf/inf, NaN produced
  fault_divide_by_zero = 2,  // finite non-zero divided by zero
  fault_overflow = 4,        // rounded result too large for its format
};

class Extended {
 public:
  static constexpr int exponent_bias = 16383;
  static constexpr std::uint16_t exponent_mask = 0x7FFF;
  // The explicit integer bit of the significand, set in every normal value.
  static constexpr std::uint64_t integer_bit = std::uint64_t{1} << 63;
  // The bit that makes a NaN quiet.
  static constexpr std::uint64_t quiet_bit = std::uint64_t{1} << 62;

  constexpr Extended() = default;  // positive zero
  static constexpr Extended from_bits(std::uint16_t sign_exponent,
                                      std::uint64_t significand) {
    Extended e;
    e.sign_exponent_ = sign_exponent;
    e.significand_ = significand;
    return e;
  }
  // Exact conversions (every double and every 64-bit integer is exact).
  // The integers are converted on the bit pattern, the same way for both
  // arithmetics.
  static Extended from_double(double value);
  static constexpr Extended from_int(std::int64_t value) {
    const bool negative = value < 0;
    return from_magnitude(negative, negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                             : static_cast<std::uint64_t>(value));
  }
  static constexpr Extended from_uint(std::uint64_t value) { return from_magnitude(false, value); }

  // (-1)^negative times an integer magnitude; zero is +0.
  static constexpr Extended from_magnitude(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return Extended{};
    const int zeros = std::countl_zero(magnitude);
    return from_bits(
        static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent_bias + 63 - zeros)),
        magnitude << zeros);
  }

  constexpr std::uint16_t sign_exponent() const { return sign_exponent_; }
  constexpr std::uint64_t significand() const { return significand_; }
  constexpr int exponent_field() const { return sign_exponent_ & exponent_mask; }
  constexpr bool sign_bit() const { return (sign_exponent_ & 0x8000) != 0; }

  // Classification by the bit pattern.
  constexpr bool is_zero() const {
    return exponent_field() == 0 && significand_ == 0;
  }
  constexpr bool is_finite() const { return exponent_field() != exponent_mask; }
  constexpr bool is_infinite() const {
    return exponent_field() == exponent_mask &&
           (significand_ << 1) == 0;
  }
  constexpr bool is_nan() const {
    return exponent_field() == exponent_mask && (significand_ << 1) != 0;
  }

  // Exact sign operations: they only touch the sign bit.
  constexpr Extended negated() const {
    return from_bits(static_cast<std::uint16_t>(sign_exponent_ ^ 0x8000),
                     significand_);
  }
  constexpr Extended magnitude() const {
    return from_bits(static_cast<std::uint16_t>(sign_exponent_ & 0x7FFF),
                     significand_);
  }

  // Numeric comparisons (exact; +0 == -0; a NaN is unordered).
  friend bool operator==(Extended a, Extended b);
  friend std::partial_ordering operator<=>(Extended a, Extended b);

  // Same bit pattern (distinguishes -0 from +0, NaN payloads, ...).
  constexpr bool same_bits(Extended other) const {
    return sign_exponent_ == other.sign_exponent_ &&
           significand_ == other.significand_;
  }

 private:
  std::uint64_t significand_ = 0;
  std::uint16_t sign_exponent_ = 0;
};

// The result of one rounded operation and the faults it raised.
struct Rounded {
  Extended value;
  unsigned faults = fault_none;
};

Rounded add(Extended a, Extended b);
Rounded subtract(Extended a, Extended b);
Rounded multiply(Extended a, Extended b);
Rounded divide(Extended a, Extended b);

// Rounds a value to an integral extended value (nearest, ties to even).
// Infinities, NaNs and integral values come back unchanged; never faults.
Extended round_to_integer(Extended x);

// Rounding to double (nearest, ties to even; subnormal results allowed).
// A finite value too large for a double raises fault_overflow and gives an
// infinity; a NaN gives a NaN (fault_invalid only for a signalling NaN).
struct RoundedDouble {
  double value = 0.0;
  unsigned faults = fault_none;
};
RoundedDouble to_double(Extended x);

// The integral value of a finite x with |x| < 2^64, truncated toward zero.
// Only meant for values already known to be integral and in range. Plain
// bit work, the same whichever arithmetic carries out the operations.
constexpr std::uint64_t integral_magnitude(Extended x) {
  const int exponent = x.exponent_field() - Extended::exponent_bias;
  if (exponent < 0) return 0;
  if (exponent > 63) return ~std::uint64_t{0};
  return x.significand() >> (63 - exponent);
}

// Name of the arithmetic behind the operations, for --version.
const char* extended_arithmetic_name();

}  // namespace cs
