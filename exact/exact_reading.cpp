#include "exact/exact_reading.hpp"

#include <cstdint>
#include <string>

#include "runtime/guarded_store.hpp"
#include "runtime/text.hpp"

namespace cs {
namespace {

ExactReading bounded(const Rational& value) {
  if (!within_exact_bounds(value)) return {ExactLimit::too_large, 0};
  return {ExactLimit::none, value};
}

}  // namespace

ExactReading exact_value(std::string_view text, const NumberParts& parts) {
  if (parts.radix) return {ExactLimit::none, Rational(parts.radix_value)};
  switch (reading_limit(text, parts)) {
    case ReadingLimit::saturated: return {ExactLimit::too_large, 0};
    case ReadingLimit::flushed: return {ExactLimit::too_small, 0};
    case ReadingLimit::none: break;
  }
  // All the digits, with leading zeros left out: the integer N, and the
  // value N * 10^(exponent - digits after the point).
  std::string digits;
  for (std::size_t i = parts.mantissa_begin; i != parts.mantissa_end; ++i) {
    if (i == parts.point || (digits.empty() && text[i] == '0')) continue;
    digits += text[i];
  }
  if (digits.empty()) return {ExactLimit::none, 0};
  // Within the limits |X| < 4933, so the power is below 4933 plus the
  // count of digits.
  const std::int64_t power =
      std::int64_t{parts.exponent} - static_cast<std::int64_t>(parts.fraction_digits());
  Integer n = integer_of_digits(digits);
  if (parts.negative) n = -n;
  return bounded(power >= 0 ? Rational(n * power_of_ten(static_cast<unsigned>(power)))
                            : Rational(n, power_of_ten(static_cast<unsigned>(-power))));
}

ExactReading read_exact_text(std::string_view text) {
  // The tutor's value of this coefficient, beside the exact one: the
  // decisions are taken on it, with the tutor's own store.
  GuardedStore store;
  double tutor_value = 0;
  ExactReading reading;  // 0, the value the run starts with
  const NumberParts parts = read_number_parts(text);
  if (store.store(tutor_value, number_from_parts(text, parts))) reading = exact_value(text, parts);

  const std::size_t slash = find_in_text(1, text, "/");
  if (slash == 0) return reading;
  const Text divisor_text = text_from(text, static_cast<long>(slash) + 1);
  const NumberParts divisor_parts = read_number_parts(divisor_text);
  if (!store.store(tutor_value, Checked::of(tutor_value) /
                                    number_from_parts(divisor_text, divisor_parts))) {
    return reading;  // the fraction rule keeps n
  }
  if (reading.limit != ExactLimit::none) return reading;
  const ExactReading divisor = exact_value(divisor_text, divisor_parts);
  if (divisor.limit != ExactLimit::none) return divisor;
  // The division did not fault, so the divisor's extended reading is not
  // 0, and neither is its exact value.
  return bounded(reading.value / divisor.value);
}

std::optional<Rational> read_exact_coefficient(std::string_view line) {
  std::size_t position = 0;
  const ExactReading reading = read_exact_text(next_text_item(line, position));
  if (reading.limit != ExactLimit::none) return std::nullopt;
  return reading.value;
}

}  // namespace cs
