#include "exact/exact_reading.hpp"

#include <cstdint>
#include <string>

#include "exact/coefficient_rule.hpp"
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
  const std::string digits =
      significant_digits(text, parts.mantissa_begin, parts.mantissa_end, parts.point);
  if (digits.empty()) return {ExactLimit::none, 0};
  // Within the limits |X| < 4933, so the power is below 4933 plus the
  // count of digits.
  const std::int64_t power =
      std::int64_t{parts.exponent} - static_cast<std::int64_t>(parts.fraction_digits());
  Integer n = integer_of_digits(digits);
  if (parts.negative) n = -n;
  return bounded(times_power_of_ten(n, power));
}

namespace {

// The exact reading beside the tutor's own value of the coefficient: every
// decision of the entry rule is taken on the tutor's value, with the
// tutor's own store, and the exact reading follows it.
class ExactEntry {
 public:
  void read(std::string_view text) {
    if (stored_.read(text)) reading_ = exact_value(text, read_number_parts(text));
  }
  void divide_by(std::string_view divisor_text) {
    if (!stored_.divide_by(divisor_text)) return;  // the fraction rule keeps n
    if (reading_.limit != ExactLimit::none) return;
    const ExactReading divisor = exact_value(divisor_text, read_number_parts(divisor_text));
    // The division did not fault, so the divisor's extended reading is not
    // 0, and neither is its exact value.
    reading_ =
        divisor.limit != ExactLimit::none ? divisor : bounded(reading_.value / divisor.value);
  }

  const ExactReading& reading() const { return reading_; }

 private:
  GuardedStore store_;
  double tutor_value_ = 0;
  StoredEntry stored_{tutor_value_, store_};
  ExactReading reading_;  // 0, the value the run starts with
};

}  // namespace

ExactReading read_exact_text(std::string_view text) {
  ExactEntry entry;
  enter_coefficient_text(entry, text);
  return entry.reading();
}

std::optional<Rational> read_exact_coefficient(std::string_view line) {
  std::size_t position = 0;
  const ExactReading reading = read_exact_text(next_text_item(line, position));
  if (reading.limit != ExactLimit::none) return std::nullopt;
  return reading.value;
}

}  // namespace cs
