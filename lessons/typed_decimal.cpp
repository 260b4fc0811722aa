/*
 * Measures how precisely a number was typed, by walking the digits between the bounds number
 * reading reports.
 */
#include "lessons/typed_decimal.hpp"

#include "numbers/text_to_number.hpp"

namespace cs {

std::optional<TypedDecimal> typed_decimal(std::string_view text) {
  if (text.find('/') != std::string_view::npos) return std::nullopt;
  const NumberParts parts = read_number_parts(text);
  if (parts.radix || parts.whole_digits() + parts.fraction_digits() == 0) return std::nullopt;
  TypedDecimal typed;
  for (std::size_t i = parts.mantissa_begin; i < parts.mantissa_end; ++i) {
    if (i == parts.point) continue;
    // Leading zeros are skipped, later ones count: "0.050" gives 2, and "0.00" gives 0.
    if (typed.significant_digits > 0 || text[i] != '0') ++typed.significant_digits;
  }
  typed.last_digit_place = parts.exponent - static_cast<long>(parts.fraction_digits());
  return typed;
}

}  // namespace cs
