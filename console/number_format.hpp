// The text forms of numbers: the house style every number is shown in.
//
// String form: a sign position ("-" or a blank), then at most 15
// significant digits in integer, point or scientific form, with no zero in
// front of the point. Print form: the string form and one blank.
//
// The digits come from one 18-digit integer: the magnitude scaled by a
// power of ten (see decimal_scaling.hpp) and rounded to an integer; the
// fifteenth digit is rounded half up on that integer.
//
// Patterns that are not values of the format: a zero exponent field counts
// as zero whatever the significand holds (extended subnormals and
// pseudo-denormals give " 0"); an all-ones exponent field (infinities, NaNs,
// pseudo-infinities) and a non-zero exponent field without the integer bit
// (an unnormal, which the arithmetic refuses as an invalid operand) have no
// text form: run-time error 6.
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

// The same record in integer form: `digits` is d1d2...d15 as a number
// (10^14 <= digits < 10^15, or 0 for zero).
struct DecimalDigits {
  bool negative = false;
  std::uint64_t digits = 0;
  std::int16_t exponent = 1;
};
DecimalDigits decimal_digits(Extended x);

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
