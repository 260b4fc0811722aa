// One number as a learner writes it in a typed line, read exactly: the
// forms of a number listed in expression_reader.hpp (decimals with a point
// or a decimal comma, exponents, mixed numbers).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "exact/rational.hpp"

namespace cs {

// How a number in the decimal form was written: its digits counted as
// significant from the first that is not 0, and the place of the last one
// (the power of ten it counts). "-1.67": 3 digits, place -2; "1,50": 3 and
// -2; "15E-1": 2 and -1; "300": 3 and 0.
struct WrittenDecimal {
  int significant_digits = 0;
  long last_digit_place = 0;
  bool whole = false;  // digits only: no point, comma or exponent
};

enum class TypedNumberFault {
  none,
  no_digit,       // a point with no digit beside it
  beyond_bounds,  // past the bounds of the exact view
};

struct TypedNumber {
  TypedNumberFault fault = TypedNumberFault::none;
  std::size_t end = 0;  // the offset past the number
  Rational value;
  std::optional<WrittenDecimal> decimal;  // none for a mixed number
};

// The number that begins at `offset` of `line`, where a digit or a point
// stands. `decimal_comma`: whether a comma between two digits is a decimal
// comma; `mixed`: whether a whole number may go on as a mixed number.
TypedNumber read_typed_number(std::string_view line, std::size_t offset, bool decimal_comma,
                              bool mixed);

}  // namespace cs
