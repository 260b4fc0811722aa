#include "exact/exact_reading.hpp"

#include <cstdint>
#include <string>

#include "runtime/guarded_store.hpp"
#include "runtime/text.hpp"

namespace cs {
namespace {

// 10^n, n >= 0.
Integer power_of_ten(std::int64_t n) {
  return boost::multiprecision::pow(Integer(10), static_cast<unsigned>(n));
}

}  // namespace

std::optional<Rational> exact_value(std::string_view text, const NumberParts& parts) {
  if (parts.radix) return Rational(parts.radix_value);
  if (reading_limit(text, parts) != ReadingLimit::none) return std::nullopt;
  // All the digits, with leading zeros left out: the integer N, and the
  // value N * 10^(exponent - digits after the point).
  std::string digits;
  for (std::size_t i = parts.mantissa_begin; i != parts.mantissa_end; ++i) {
    if (i == parts.point || (digits.empty() && text[i] == '0')) continue;
    digits += text[i];
  }
  if (digits.empty()) return Rational(0);
  // Past the limits a reading saturates or flushes, so |power| < 4933 plus
  // the digits after the point.
  const std::int64_t power =
      std::int64_t{parts.exponent} - static_cast<std::int64_t>(parts.fraction_digits());
  Integer n(digits.c_str());
  if (parts.negative) n = -n;
  Rational value = power >= 0 ? Rational(n * power_of_ten(power))
                              : Rational(n, power_of_ten(-power));
  if (!within_exact_bounds(value)) return std::nullopt;
  return value;
}

std::optional<Rational> read_exact_coefficient(std::string_view line) {
  std::size_t position = 0;
  const Text text = next_text_item(line, position);
  // The tutor's value of this coefficient, beside the exact one: the
  // decisions are taken on it, with the tutor's own store.
  GuardedStore store;
  double tutor_value = 0;
  std::optional<Rational> value = Rational(0);
  const NumberParts parts = read_number_parts(text);
  if (store.store(tutor_value, number_from_parts(text, parts))) value = exact_value(text, parts);

  const std::size_t slash = find_in_text(1, text, "/");
  if (slash == 0) return value;
  const Text divisor_text = text_from(text, static_cast<long>(slash) + 1);
  const NumberParts divisor_parts = read_number_parts(divisor_text);
  if (!store.store(tutor_value, Checked::of(tutor_value) /
                                    number_from_parts(divisor_text, divisor_parts))) {
    return value;  // the fraction rule keeps n
  }
  const std::optional<Rational> divisor = exact_value(divisor_text, divisor_parts);
  if (!value || !divisor || *divisor == 0) return std::nullopt;
  const Rational quotient = *value / *divisor;
  if (!within_exact_bounds(quotient)) return std::nullopt;
  return quotient;
}

}  // namespace cs
