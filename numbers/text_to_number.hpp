// Reading a number from text. Never rejects a text: whatever cannot be read
// gives 0. The one fault it can raise (a power of ten beyond the extended
// range, for values just above the smallest decimal exponent) is carried in
// the result for the caller's guarded store.
//
// Decimal form: blanks, tabs and line feeds first, then an optional sign,
// digits with at most one point, and an optional exponent (E, e, D or d,
// an optional sign, digits; its value stops growing at 9999). The first 18
// significant digits are gathered exactly; later ones are dropped but
// counted. With X the decimal exponent of 0.d1d2... x 10^X: X >= 4933 gives
// 2^127, X <= -4933 gives 0; otherwise the gathered integer is multiplied
// or divided by the power of ten that scale_by_power_of_ten builds from 1,
// rounding once.
//
// Radix form: "&" then H (16), O or Q (8), B (2), or any other byte (8,
// read as a digit); the digits form a 16-bit number read as signed, and 0
// when there is none or the number passes 0xFFFF.
//
// Reading is done once, into the parts of the text (NumberParts); the
// value of the extended reader is built from those parts, and so is any
// other value of the same text (the exact one, for instance).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/checked.hpp"

namespace cs {

// What reading found in a text: plain data, with places as offsets into the
// text that was read.
struct NumberParts {
  // Decimal form: the mantissa is the bytes [mantissa_begin, mantissa_end):
  // digits, and the point at `point` when it has one (otherwise `point` is
  // mantissa_end). It holds no digit when the text has no number.
  std::size_t mantissa_begin = 0;
  std::size_t point = 0;
  std::size_t mantissa_end = 0;
  // Where reading stopped: the first byte that no form takes.
  std::size_t end = 0;
  // The exponent as read, -9999..9999 (0 without one).
  std::int16_t exponent = 0;
  // Radix form: its 16-bit value read as signed.
  std::int16_t radix_value = 0;
  bool negative = false;
  bool radix = false;

  std::size_t whole_digits() const { return point - mantissa_begin; }
  std::size_t fraction_digits() const {
    return point == mantissa_end ? 0 : mantissa_end - point - 1;
  }
};

NumberParts read_number_parts(std::string_view text);

// The value of the parts read from `text`.
Checked number_from_parts(std::string_view text, const NumberParts& parts);

// The value number_from_parts gives for the text's parts; the usual text
// (up to 19 digits) is read in one pass without them.
Checked text_to_number(std::string_view text);

// How the decimal exponent X of a non-zero decimal reading meets the
// limits: none, saturated (X >= 4933, read as 2^127) or flushed
// (X <= -4933, read as 0). A radix form or a zero meets none.
enum class ReadingLimit { none, saturated, flushed };
ReadingLimit reading_limit(std::string_view text, const NumberParts& parts);

}  // namespace cs
