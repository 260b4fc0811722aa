// The text forms of numbers: the house style every number is shown in.
//
// String form: a sign position ("-" or a blank), then at most 15
// significant digits in integer, point or scientific form, with no zero in
// front of the point. The print form, the string form and one blank, is
// written by the console's `print_number`.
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

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/extended.hpp"

namespace cs {

// The 15 rounded significant digits of a finite value, as one integer
// d1d2...d15 (10^14 <= digits < 10^15, or 0 for zero) with the magnitude
// 0.d1d2...d15 x 10^exponent. An infinite or invalid value is run-time
// error 6.
struct DecimalDigits {
  bool negative = false;
  std::uint64_t digits = 0;
  std::int16_t exponent = 1;
};
DecimalDigits decimal_digits(Extended x);

// A text of at most 24 bytes, held in place (no allocation): the string
// form, which has at most 23 (sign position, 15 digits, point, E, sign and
// four digits), and the texts built from it.
struct NumberText {
  static constexpr std::size_t capacity = 24;
  // Room past the capacity for the whole-word writes that build the text.
  char bytes[capacity + 8];
  std::uint8_t length = 0;
  std::string_view view() const { return {bytes, length}; }
  operator std::string_view() const { return view(); }
  bool operator==(std::string_view other) const { return view() == other; }
};

// The string form of x.
NumberText number_to_text(Extended x);

// `text` without the blanks at its start: a view into `text`.
std::string_view strip_leading_blanks(std::string_view text);

}  // namespace cs
