// The x87 unit itself, as the reference the software arithmetic is
// compared with. Each operation runs in one asm statement that loads the
// control word (64-bit precision, to nearest, all exceptions masked), clears
// the exception flags, computes, stores the result and reads the status
// word, so no compiler scheduling can move a flag across the operation.
//
// Only for x86 machines whose long double is the x87 format.
#pragma once

#if (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64
#define CS_HAVE_X87_REFERENCE 1

#include <compare>
#include <cstdint>
#include <cstring>

#include "runtime/extended.hpp"

namespace cs::x87 {

inline long double to_native(Extended e) {
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t significand = e.significand();
  const std::uint16_t sign_exponent = e.sign_exponent();
  std::memcpy(bytes, &significand, sizeof significand);
  std::memcpy(bytes + 8, &sign_exponent, sizeof sign_exponent);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

inline Extended from_native(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  std::memcpy(&significand, bytes, sizeof significand);
  std::memcpy(&sign_exponent, bytes + 8, sizeof sign_exponent);
  return Extended::from_bits(sign_exponent, significand);
}

// The faults of the status word's exception flags, in the interface's terms:
// invalid operation (IE), zero divide (ZE), overflow (OE). Denormal operand,
// underflow and precision are not faults.
inline unsigned faults_of(std::uint16_t status) {
  unsigned faults = fault_none;
  if (status & 0x01) faults |= fault_invalid;
  if (status & 0x04) faults |= fault_divide_by_zero;
  if (status & 0x08) faults |= fault_overflow;
  return faults;
}

inline constexpr std::uint16_t control_word = 0x037F;

// a op b, with st(1) = a and st(0) = b. In AT&T syntax the reversed
// mnemonics compute st(1) − st(0) and st(1) ÷ st(0).
#define CS_X87_BINARY(name, instruction)                                      \
  [[gnu::noinline]] inline Rounded name(Extended a, Extended b) {            \
    const long double x = to_native(a);                                      \
    const long double y = to_native(b);                                      \
    long double r;                                                            \
    std::uint16_t status;                                                     \
    asm volatile(                                                             \
        "fldcw %[cw]\n\t"                                                     \
        "fnclex\n\t"                                                          \
        "fldt %[x]\n\t"                                                       \
        "fldt %[y]\n\t" instruction                                           \
        "\n\t"                                                                \
        "fstpt %[r]\n\t"                                                      \
        "fnstsw %[sw]"                                                        \
        : [r] "=m"(r), [sw] "=m"(status)                                      \
        : [x] "m"(x), [y] "m"(y), [cw] "m"(control_word)                      \
        : "st", "st(1)");                                                     \
    return {from_native(r), faults_of(status)};                               \
  }

CS_X87_BINARY(add, "faddp")
CS_X87_BINARY(subtract, "fsubrp")
CS_X87_BINARY(multiply, "fmulp")
CS_X87_BINARY(divide, "fdivrp")
#undef CS_X87_BINARY

// The value rounded by frndint; infinities and NaNs are passed through
// unchanged, as the interface defines it.
[[gnu::noinline]] inline Extended round_to_integer(Extended a) {
  if (!a.is_finite()) return a;
  const long double x = to_native(a);
  long double r;
  asm volatile(
      "fldcw %[cw]\n\t"
      "fnclex\n\t"
      "fldt %[x]\n\t"
      "frndint\n\t"
      "fstpt %[r]\n\t"
      "fnclex"
      : [r] "=m"(r)
      : [x] "m"(x), [cw] "m"(control_word)
      : "st");
  return from_native(r);
}

[[gnu::noinline]] inline RoundedDouble to_double(Extended a) {
  const long double x = to_native(a);
  double r;
  std::uint16_t status;
  asm volatile(
      "fldcw %[cw]\n\t"
      "fnclex\n\t"
      "fldt %[x]\n\t"
      "fstpl %[r]\n\t"
      "fnstsw %[sw]"
      : [r] "=m"(r), [sw] "=m"(status)
      : [x] "m"(x), [cw] "m"(control_word)
      : "st");
  return {r, faults_of(status)};
}

// Compares with fucompp: C3, C2, C0 of the status word give the order.
[[gnu::noinline]] inline std::partial_ordering compare(Extended a, Extended b) {
  const long double x = to_native(a);
  const long double y = to_native(b);
  std::uint16_t status;
  asm volatile(
      "fldcw %[cw]\n\t"
      "fnclex\n\t"
      "fldt %[y]\n\t"
      "fldt %[x]\n\t"
      "fucompp\n\t"
      "fnstsw %[sw]\n\t"
      "fnclex"
      : [sw] "=m"(status)
      : [x] "m"(x), [y] "m"(y), [cw] "m"(control_word)
      : "st", "st(1)");
  const unsigned c0 = (status >> 8) & 1;
  const unsigned c2 = (status >> 10) & 1;
  const unsigned c3 = (status >> 14) & 1;
  if (c2) return std::partial_ordering::unordered;
  if (c3) return std::partial_ordering::equivalent;
  return c0 ? std::partial_ordering::less : std::partial_ordering::greater;
}

[[gnu::noinline]] inline Extended from_double(double value) {
  long double r;
  asm volatile(
      "fldcw %[cw]\n\t"
      "fldl %[v]\n\t"
      "fstpt %[r]\n\t"
      "fnclex"
      : [r] "=m"(r)
      : [v] "m"(value), [cw] "m"(control_word)
      : "st");
  return from_native(r);
}

[[gnu::noinline]] inline Extended from_int(std::int64_t value) {
  long double r;
  asm volatile(
      "fldcw %[cw]\n\t"
      "fildll %[v]\n\t"
      "fstpt %[r]"
      : [r] "=m"(r)
      : [v] "m"(value), [cw] "m"(control_word)
      : "st");
  return from_native(r);
}

// Exact: fild of the value as signed, plus 2^64 when its top bit is set.
[[gnu::noinline]] inline Extended from_uint(std::uint64_t value) {
  const long double r = static_cast<long double>(value);
  return from_native(r);
}

}  // namespace cs::x87

#endif
