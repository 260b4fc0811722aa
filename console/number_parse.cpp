#include "console/number_parse.hpp"

#include <cstdint>

#include "console/decimal_scaling.hpp"

namespace cs {
namespace {

constexpr int gathered_digits = 18;
constexpr int exponent_cap = 9999;
constexpr std::int64_t decimal_exponent_limit = 4933;

bool is_digit(unsigned char c) { return static_cast<unsigned>(c - '0') < 10u; }

Extended signed_zero(bool negative) {
  return negative ? Extended{}.negated() : Extended{};
}

// The value of a radix digit ('0'-'9', then letters of either case from
// 10), or 36 for a byte that is no digit in any base.
unsigned radix_digit(unsigned char c) {
  if (is_digit(c)) return static_cast<unsigned>(c - '0');
  const unsigned letter = (c | 0x20u) - 'a';
  return letter < 26u ? letter + 10 : 36;
}

Extended read_radix(const unsigned char* p, const unsigned char* end) {
  unsigned base = 8;
  if (p != end) {
    switch (*p | 0x20) {
      case 'h': base = 16; ++p; break;
      case 'o':
      case 'q': base = 8; ++p; break;
      case 'b': base = 2; ++p; break;
      default: break;  // octal, and this byte is the first digit
    }
  }
  std::uint32_t value = 0;
  bool any_digit = false;
  for (; p != end; ++p) {
    const unsigned digit = radix_digit(*p);
    if (digit >= base) break;
    value = value * base + digit;
    if (value > 0xFFFF) return Extended{};
    any_digit = true;
  }
  if (!any_digit) return Extended{};
  return Extended::from_int(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
}

}  // namespace

Checked text_to_number(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  while (p != end && (*p == ' ' || *p == '\t' || *p == '\n')) ++p;
  if (p != end && *p == '&') return Checked(read_radix(p + 1, end));

  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }

  // Mantissa. `significant` counts every significant digit, the gathered
  // and the dropped ones; `point` is the point position p.
  std::uint64_t gathered = 0;
  std::int64_t significant = 0;
  std::int64_t point = 0;
  bool any_digit = false;
  bool seen_point = false;
  for (; p != end; ++p) {
    const unsigned char c = *p;
    if (is_digit(c)) {
      any_digit = true;
      if (c == '0' && significant == 0) {
        if (seen_point) --point;  // a zero between the point and the first digit
        continue;
      }
      if (significant < gathered_digits) gathered = gathered * 10 + (c - '0');
      ++significant;
      if (!seen_point) ++point;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
  }
  if (!any_digit || significant == 0) return Checked(signed_zero(negative));

  // Exponent.
  std::int64_t exponent = 0;
  // "E", "e", "D" or "d" (setting bit 5 folds the capitals).
  if (p != end && ((*p | 0x20) == 'e' || (*p | 0x20) == 'd')) {
    ++p;
    bool exponent_negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
      exponent_negative = *p == '-';
      ++p;
    }
    int value = 0;
    for (; p != end && is_digit(*p); ++p) {
      value = value * 10 + (*p - '0');
      if (value > exponent_cap) value = exponent_cap;
    }
    exponent = exponent_negative ? -value : value;
  }

  const std::int64_t decimal_exponent = point + exponent;
  if (decimal_exponent >= decimal_exponent_limit) {
    // 2^127, not a fault.
    const Extended limit = Extended::from_bits(Extended::exponent_bias + 127, std::uint64_t{1} << 63);
    return Checked(negative ? limit.negated() : limit);
  }
  if (decimal_exponent <= -decimal_exponent_limit) return Checked(signed_zero(negative));

  const std::int64_t k =
      decimal_exponent - (significant < gathered_digits ? significant : gathered_digits);
  const Extended m = exact_from_uint(gathered);
  Rounded result{m, fault_none};
  if (k != 0) {
    // |k| <= 4932 + 18.
    const Rounded power = power_of_ten(static_cast<std::uint16_t>(k < 0 ? -k : k));
    result = k > 0 ? multiply(m, power.value) : divide(m, power.value);
    result.faults |= power.faults;
  }
  if (result.faults != fault_none) {
    return Checked::failed(classify_faults(result.faults, false));
  }
  return Checked(negative ? result.value.negated() : result.value);
}

}  // namespace cs
