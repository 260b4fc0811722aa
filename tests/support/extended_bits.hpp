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
