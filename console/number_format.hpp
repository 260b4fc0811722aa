// The text forms of numbers: the house style every number is shown in.
//
// String form: a sign position ("-" or a blank), then at most 15
// significant digits in integer, point or scientific form, with no zero in
// front of the point. Print form: the string form and one blank.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/extended.hpp"
#include "runtime/text.hpp"

namespace cs {

class Console;

struct SignificantDigits {
  bool negative = false;
  char digits[15] = {};  // ASCII '0'..'9'; the first is not '0' unless zero
  std::int16_t exponent = 1;  // magnitude = 0.d1d2...d15 x 10^exponent
};

// The 15 rounded significant digits of a finite value. An infinite or
// invalid value is run-time error 6.
SignificantDigits significant_digits(Extended x);

// The string form, built in a fixed scratch area (no allocation).
struct NumberText {
  char bytes[24];
  std::uint8_t length = 0;
  std::string_view view() const { return {bytes, length}; }
};
NumberText format_number(Extended x);

Text number_to_text(Extended x);
// Writes the print form as one output item.
void print_number(Console& console, Extended x);
Text strip_leading_blanks(std::string_view text);

}  // namespace cs
