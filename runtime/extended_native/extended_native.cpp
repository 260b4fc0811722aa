// The extended arithmetic carried out by the x87 unit through `long double`.
//
// On x86-64 Linux `long double` is the 80-bit double-extended format and the
// unit runs at 64-bit precision, rounding to nearest. Faults are detected
// from the operands and the result of each operation, never read back from
// the floating-point status flags, so they do not depend on how the compiler
// schedules or folds the arithmetic.
#include <cfloat>
#include <cmath>
#include <cstring>

#include "runtime/extended.hpp"

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "long double must be the x87 double-extended format");

namespace cs {
namespace {

long double to_native(Extended e) {
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t significand = e.significand();
  const std::uint16_t sign_exponent = e.sign_exponent();
  std::memcpy(bytes, &significand, sizeof significand);
  std::memcpy(bytes + sizeof significand, &sign_exponent, sizeof sign_exponent);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

Extended from_native(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  std::memcpy(&significand, bytes, sizeof significand);
  std::memcpy(&sign_exponent, bytes + sizeof significand, sizeof sign_exponent);
  return Extended::from_bits(sign_exponent, significand);
}

constexpr std::uint64_t integer_bit = Extended::integer_bit;
constexpr std::uint64_t quiet_bit = Extended::quiet_bit;

// Operands the unit refuses with an invalid-operation fault: signalling
// NaNs, and the encodings without the integer bit that the format does not
// define for a non-zero exponent field (unnormals, pseudo-infinities,
// pseudo-NaNs).
bool is_invalid_operand(Extended e) {
  const int field = e.exponent_field();
  if (field != 0 && (e.significand() & integer_bit) == 0) return true;
  return e.is_nan() && (e.significand() & quiet_bit) == 0;
}

unsigned classify(Extended a, Extended b, Extended result) {
  if (is_invalid_operand(a) || is_invalid_operand(b)) return fault_invalid;
  if (result.is_nan() && !a.is_nan() && !b.is_nan()) return fault_invalid;
  if (result.is_infinite() && a.is_finite() && b.is_finite()) return fault_overflow;
  return fault_none;
}

}  // namespace

Extended Extended::from_double(double value) {
  return from_native(static_cast<long double>(value));
}

bool operator==(Extended a, Extended b) { return to_native(a) == to_native(b); }

std::partial_ordering operator<=>(Extended a, Extended b) {
  return to_native(a) <=> to_native(b);
}

Rounded add(Extended a, Extended b) {
  const Extended r = from_native(to_native(a) + to_native(b));
  return {r, classify(a, b, r)};
}

Rounded subtract(Extended a, Extended b) {
  const Extended r = from_native(to_native(a) - to_native(b));
  return {r, classify(a, b, r)};
}

Rounded multiply(Extended a, Extended b) {
  const Extended r = from_native(to_native(a) * to_native(b));
  return {r, classify(a, b, r)};
}

Rounded divide(Extended a, Extended b) {
  const Extended r = from_native(to_native(a) / to_native(b));
  if (!is_invalid_operand(a) && !is_invalid_operand(b) && b.is_zero() &&
      a.is_finite() && !a.is_zero()) {
    return {r, fault_divide_by_zero};
  }
  return {r, classify(a, b, r)};
}

Extended round_to_integer(Extended x) {
  if (!x.is_finite()) return x;
  return from_native(__builtin_rintl(to_native(x)));
}

RoundedDouble to_double(Extended x) {
  const double d = static_cast<double>(to_native(x));
  unsigned faults = fault_none;
  if (is_invalid_operand(x)) {
    faults = fault_invalid;
  } else if (std::isinf(d) && x.is_finite()) {
    faults = fault_overflow;
  }
  return {d, faults};
}

const char* extended_arithmetic_name() { return "x87 long double (native)"; }

}  // namespace cs
