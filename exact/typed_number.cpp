#include "exact/typed_number.hpp"

#include <string>

#include "exact/typed_symbols.hpp"

namespace cs {
namespace {

// An exponent past this many places of ten gives a number past the bounds
// (with the at most max_typed_line_bytes digits of a line), so 10 to it is
// never worked out.
constexpr long max_decimal_place = 8000;
// The exponent of a number stops growing here; past max_decimal_place it
// counts only as large.
constexpr long exponent_cap = 100000;

// The fraction of a mixed number after its whole part, which ends at
// `offset`, when there is one: blanks, digits, "/", digits, the fraction
// proper, and nothing after it that would make its last number part of
// something else. `end` moves past it.
std::optional<Rational> proper_fraction(std::string_view line, std::size_t offset,
                                        std::size_t& end) {
  const std::size_t n_begin = blanks_end(line, offset);
  if (n_begin == offset) return std::nullopt;
  const std::size_t n_end = digits_end(line, n_begin);
  if (n_end == n_begin || symbol_at(line, n_end).byte != '/') return std::nullopt;
  const std::size_t d_begin = n_end + 1;
  const std::size_t d_end = digits_end(line, d_begin);
  const Symbol next = symbol_at(line, d_end);
  const bool continues = next.kind == SymbolKind::point || next.kind == SymbolKind::comma ||
                         next.kind == SymbolKind::caret || next.kind == SymbolKind::superscript ||
                         is_letter(next, 'e') ||
                         (next.byte == '*' && symbol_at(line, d_end + 1).byte == '*');
  if (d_end == d_begin || continues) return std::nullopt;
  const Integer n = integer_of_digits(line.substr(n_begin, n_end - n_begin));
  const Integer d = integer_of_digits(line.substr(d_begin, d_end - d_begin));
  if (d == 0 || n >= d) return std::nullopt;
  end = d_end;
  return Rational(n, d);
}

}  // namespace

TypedNumber read_typed_number(std::string_view line, std::size_t offset, bool decimal_comma,
                              bool mixed) {
  TypedNumber number;
  const std::size_t whole_end = digits_end(line, offset);
  std::size_t fraction_begin = whole_end;
  std::size_t fraction_end = whole_end;
  bool pointed = false;
  const Symbol after_whole = symbol_at(line, whole_end);
  if (after_whole.kind == SymbolKind::point ||
      (after_whole.kind == SymbolKind::comma && decimal_comma && whole_end > offset &&
       symbol_at(line, whole_end + 1).kind == SymbolKind::digit)) {
    pointed = true;
    fraction_begin = whole_end + 1;
    fraction_end = digits_end(line, fraction_begin);
  }
  if (whole_end == offset && fraction_end == fraction_begin) {
    number.fault = TypedNumberFault::no_digit;
    return number;
  }
  number.end = fraction_end;

  // The exponent: "e" or "E", a sign, digits; an "e" with no digit after it
  // is a letter of its own.
  long exponent = 0;
  bool has_exponent = false;
  if (is_letter(symbol_at(line, number.end), 'e')) {
    std::size_t at = number.end + 1;
    const Symbol sign = symbol_at(line, at);
    const bool negative = sign.kind == SymbolKind::minus;
    if (negative || sign.kind == SymbolKind::plus) at += sign.length;
    const std::size_t end = digits_end(line, at);
    if (end > at) {
      has_exponent = true;
      for (std::size_t i = at; i < end && exponent < exponent_cap; ++i) {
        exponent = exponent * 10 + (line[i] - '0');
      }
      if (negative) exponent = -exponent;
      number.end = end;
    }
  }

  // The digits from the first that is not 0, and the value
  // digits · 10^(exponent - digits after the point).
  const std::string digits =
      significant_digits(line, offset, fraction_end, pointed ? whole_end : fraction_end);
  const long place = exponent - static_cast<long>(fraction_end - fraction_begin);
  if (!digits.empty()) {
    if (place > max_decimal_place || place < -max_decimal_place) {
      number.fault = TypedNumberFault::beyond_bounds;
      return number;
    }
    number.value = times_power_of_ten(integer_of_digits(digits), place);
    if (!within_exact_bounds(number.value)) {
      number.fault = TypedNumberFault::beyond_bounds;
      return number;
    }
  }
  number.decimal = WrittenDecimal{static_cast<int>(digits.size()), place, !pointed && !has_exponent};
  if (number.decimal->whole && mixed) {
    if (const std::optional<Rational> fraction = proper_fraction(line, number.end, number.end)) {
      number.value += *fraction;
      number.decimal.reset();
    }
  }
  return number;
}

}  // namespace cs
