/*
 * Measures a number as it was typed, not its value: how many significant digits it has and which
 * power of ten its last digit stands for. One scan passes blanks, sign, digits and exponent, and
 * ignores what follows.
 */
#include "tutor/typed_decimal.hpp"

#include <algorithm>

namespace cs {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The exponent's value stops growing at 9999, as the reader's does.
constexpr long exponent_cap = 9999;

}  // namespace

std::optional<TypedDecimal> typed_decimal(std::string_view text) {
  if (text.find('/') != std::string_view::npos) return std::nullopt;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  TypedDecimal typed;
  bool any_digit = false, point = false;
  long places_after_point = 0;
  for (; i < text.size(); ++i) {
    if (is_digit(text[i])) {
      any_digit = true;
      // Leading zeros do not count, on either side of the point, but later zeros do: 0.050 has 2
      // significant digits.
      if (typed.significant_digits > 0 || text[i] != '0') ++typed.significant_digits;
      if (point) ++places_after_point;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!any_digit) return std::nullopt;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    for (; i < text.size() && is_digit(text[i]); ++i) {
      // Capping at each digit keeps a long exponent from overflowing.
      exponent = std::min(exponent_cap, exponent * 10 + (text[i] - '0'));
    }
    if (negative) exponent = -exponent;
  }
  // For 12.50E2 this is 2 - 2 = 0: the last digit stands for units.
  typed.last_digit_place = exponent - places_after_point;
  return typed;
}

}  // namespace cs
