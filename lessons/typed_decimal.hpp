// How precisely a typed decimal was given: the digits typed, counted as
// significant from the first that is not 0, and the place of the last one.
// "-1.67" has 3 significant digits and its last digit in the place 10^-2;
// "1.50" has 3 and 10^-2; "15E-1" has 2 and 10^-1.
#pragma once

#include <optional>
#include <string_view>

namespace cs {

struct TypedDecimal {
  int significant_digits = 0;
  long last_digit_place = 0;  // the power of ten of the last digit typed
};

// For a text in the decimal form, as number reading finds its parts; none
// for a text with no digit where reading looks for one, a fraction or a
// radix form.
std::optional<TypedDecimal> typed_decimal(std::string_view text);

}  // namespace cs
