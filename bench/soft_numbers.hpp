// The number reading and formatting code compiled a second time, against
// the software double-extended arithmetic, under another namespace
// (soft_numbers.cpp and the library sources are built with cs renamed), so
// one benchmark program can run both arithmetics side by side. The calls
// take and give plain bit patterns, since the copy's types are its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace soft_numbers {

struct Bits {
  std::uint16_t sign_exponent;
  std::uint64_t significand;
};

// number_to_text of the copy: writes the string form into `out` (at least
// 24 bytes) and gives its length.
std::size_t number_to_text(Bits x, char* out);

// text_to_number of the copy.
Bits text_to_number(std::string_view text);

// The copy's extended_arithmetic_name().
const char* arithmetic_name();

}  // namespace soft_numbers
