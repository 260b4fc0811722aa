// Showing and comparing extended values as their 80-bit patterns in tests.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>

#include "runtime/extended.hpp"

namespace cs {

inline std::string pattern_text(Extended e) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04X:%016llX", e.sign_exponent(),
                static_cast<unsigned long long>(e.significand()));
  return buffer;
}

// How gtest prints an Extended in a failure message.
inline void PrintTo(const Extended& e, std::ostream* os) { *os << pattern_text(e); }

inline bool same_pattern(Extended a, Extended b) { return a.same_bits(b); }

}  // namespace cs

#include <cfloat>
#include <cstring>

namespace cs {

// True where long double is the x87 double-extended format, so that long
// double literals and the C library's strtold can serve as references.
inline constexpr bool long_double_is_extended = LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384;

// The pattern of a long double literal (the compiler rounds literals
// correctly to the x87 format, which is the extended format).
inline Extended from_long_double(long double v) {
  static_assert(sizeof(long double) >= 10);
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &v, sizeof v);
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&sign_exponent, bytes + 8, 2);
  return Extended::from_bits(sign_exponent, significand);
}

inline long double to_long_double(Extended e) {
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t significand = e.significand();
  const std::uint16_t sign_exponent = e.sign_exponent();
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &sign_exponent, 2);
  long double v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

}  // namespace cs
