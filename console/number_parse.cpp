#include "console/number_parse.hpp"

#include <cstdint>
#include <cstring>

#include "console/decimal_scaling.hpp"
#include "runtime/extended_exact.hpp"

namespace cs {
namespace {

constexpr int gathered_digits = 18;
constexpr int exponent_cap = 9999;
constexpr std::int64_t decimal_exponent_limit = 4933;

bool is_digit(unsigned char c) { return static_cast<unsigned>(c - '0') < 10u; }

// Eight ASCII digits at p, as one little-endian word.
bool eight_digits(std::uint64_t word) {
  return ((word & 0xF0F0F0F0F0F0F0F0) |
          (((word + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) ==
         0x3333333333333333;
}

// The value of eight ASCII digits in a little-endian word (first digit in
// the lowest byte).
std::uint32_t eight_digit_value(std::uint64_t word) {
  word -= 0x3030303030303030;
  word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FF;
  word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFF;
  return static_cast<std::uint32_t>((word * 10000 + (word >> 32)) & 0xFFFFFFFF);
}

// Reads the run of digits at p, adding them to the gathered integer while
// fewer than 18 significant digits are gathered; returns the new count of
// significant digits (`count` of them came before). Every digit read here
// is significant.
std::int64_t gather_digits(const unsigned char*& position, const unsigned char* end,
                           std::uint64_t& gathered_out, std::int64_t count) {
  // Work on locals: a byte pointer may alias anything, so the references
  // would be stored and reloaded at every digit.
  const unsigned char* p = position;
  std::uint64_t gathered = gathered_out;
  // Eight at a time while all eight fit into the 18.
  while (end - p >= 8 && count <= gathered_digits - 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if (!eight_digits(word)) break;
    gathered = gathered * 100000000 + eight_digit_value(word);
    count += 8;
    p += 8;
  }
  for (; p != end && is_digit(*p); ++p, ++count) {
    if (count < gathered_digits) gathered = gathered * 10 + (*p - '0');
  }
  position = p;
  gathered_out = gathered;
  return count;
}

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
  const unsigned char* const mantissa_start = p;
  while (p != end && *p == '0') ++p;  // leading zeros are not significant
  std::uint64_t gathered = 0;
  std::int64_t significant = gather_digits(p, end, gathered, 0);
  std::int64_t point = significant;
  bool any_digit = p != mantissa_start;
  if (p != end && *p == '.') {
    ++p;
    const unsigned char* const fraction_start = p;
    if (significant == 0) {
      // Zeros between the point and the first significant digit.
      while (p != end && *p == '0') ++p;
      point = -(p - fraction_start);
    }
    significant = gather_digits(p, end, gathered, significant);
    any_digit = any_digit || p != fraction_start;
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
    // |k| <= 4932 + 18. A product or quotient with a normal result is
    // taken from the patterns; it is what the rounded operation would give.
    const auto magnitude = static_cast<unsigned>(k < 0 ? -k : k);
    const Rounded power = power_of_ten(static_cast<std::uint16_t>(magnitude));
    Extended shortcut;
    if (power.faults == fault_none &&
        (k > 0 ? exact_steps::rounded_product(m, power.value, shortcut)
               : exact_steps::exact_quotient_by_power_of_ten(m, magnitude, shortcut))) {
      result.value = shortcut;
    } else {
      result = k > 0 ? multiply(m, power.value) : divide(m, power.value);
      result.faults |= power.faults;
    }
  }
  if (result.faults != fault_none) {
    return Checked::failed(classify_faults(result.faults, false));
  }
  return Checked(negative ? result.value.negated() : result.value);
}

}  // namespace cs
