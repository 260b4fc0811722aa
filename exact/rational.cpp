/*
 * Converts exact numbers to and from decimal digits, builds them from powers of ten or the bits of
 * a double, and measures them against exact_bit_bound. Long integers go through 64-bit words in
 * blocks of 19 digits both ways, so big-integer arithmetic runs once per block, not per digit.
 * Values that fit in machine words take shorter paths.
 */
#include "exact/rational.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "runtime/bit_cast.hpp"

namespace cs {
namespace {

// Digits are converted 19 at a time: 10^19 is the largest power of ten in
// 64 bits.
constexpr int block_digits = 19;
constexpr std::uint64_t block = 10000000000000000000ull;

}  // namespace

std::string integer_text(const Integer& n) {
  if (n == 0) return "0";
  Integer rest = abs(n);
  // msb takes only positive values, so zero and the sign are dealt with first.
  if (boost::multiprecision::msb(rest) < 64) {
    // Most numbers of a view: one machine word.
    char digits[21];
    const auto end = std::to_chars(digits, digits + sizeof digits,
                                   rest.convert_to<std::uint64_t>()).ptr;
    std::string text = n < 0 ? "-" : "";
    text.append(digits, end);
    return text;
  }
  Integer quotient, remainder;
  std::string text;  // the digits from the last one
  while (rest != 0) {
    boost::multiprecision::divide_qr(rest, Integer(block), quotient, remainder);
    auto part = remainder.convert_to<std::uint64_t>();
    // Lower blocks keep their leading zeros; the top one, where quotient is 0, stops after its
    // last nonzero digit. 5·10^19 + 7 yields 7 and eighteen zeros, then 5, before the reversal.
    for (int i = 0; i < block_digits && (part != 0 || quotient != 0); ++i) {
      text += static_cast<char>('0' + part % 10);
      part /= 10;
    }
    rest.swap(quotient);
  }
  if (n < 0) text += '-';
  std::reverse(text.begin(), text.end());
  return text;
}

Integer integer_of_digits(std::string_view digits) {
  Integer n = 0;
  while (!digits.empty()) {
    const std::size_t take = std::min<std::size_t>(digits.size(), block_digits);
    std::uint64_t part = 0;
    std::from_chars(digits.data(), digits.data() + take, part);
    // The last block may be shorter, so n is scaled by that block's own length: 21 digits give a
    // block of 19, then n · 100 plus the last two.
    n = n * power_of_ten(static_cast<unsigned>(take)) + part;
    digits.remove_prefix(take);
  }
  return n;
}

std::string significant_digits(std::string_view text, std::size_t begin, std::size_t end,
                               std::size_t point) {
  std::string digits;
  for (std::size_t i = begin; i != end; ++i) {
    // Zeros after the point are dropped too while no digit is held: "0.050" gives "50" and "0.00"
    // an empty string. Trailing zeros stay.
    if (i == point || (digits.empty() && text[i] == '0')) continue;
    digits += text[i];
  }
  return digits;
}

Rational times_power_of_ten(const Integer& n, std::int64_t power) {
  if (power >= 0) return Rational(n * power_of_ten(static_cast<unsigned>(power)));
  return Rational(n, power_of_ten(static_cast<unsigned>(-power)));
}

std::string rational_text(const Rational& r) {
  if (r.is_small()) {
    char digits[24];  // "-9223372036854775807" at most
    std::string text(digits, std::to_chars(digits, digits + sizeof digits,
                                           r.small_numerator()).ptr);
    if (r.small_denominator() != 1) {
      text += '/';
      text.append(digits,
                  std::to_chars(digits, digits + sizeof digits, r.small_denominator()).ptr);
    }
    return text;
  }
  const Integer& q = denominator(r);
  std::string text = integer_text(numerator(r));
  if (q != 1) {
    text += '/';
    text += integer_text(q);
  }
  return text;
}

bool within_exact_bounds(const Integer& n) {
  if (n == 0) return true;
  // The magnitude's highest bit (the bits are the same for -n and n).
  return boost::multiprecision::msb(n.sign() < 0 ? Integer(-n) : n) < exact_bit_bound;
}

bool within_exact_bounds(const Rational& r) {
  return r.is_small() ||
         (within_exact_bounds(numerator(r)) && within_exact_bounds(denominator(r)));
}

Integer power_of_ten(unsigned n) { return boost::multiprecision::pow(Integer(10), n); }

Rational rational_of_double(double x) {
  // Sign, biased exponent and 52-bit fraction, with the implicit 1 unless
  // the value is subnormal: the value is significand * 2^(exponent - 1075).
  const auto bits = bit_cast<std::uint64_t>(x);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) significand |= std::uint64_t{1} << 52;
  // 1075 is the bias 1023 plus the 52 fraction bits. For 0.75, biased is 1022 and the significand
  // 3·2^51, so exponent is -53 and the value 3·2^51 / 2^53 = 3/4. Subnormals use the exponent of
  // biased 1.
  const int exponent = (biased == 0 ? 1 : biased) - 1075;
  Rational value{Integer{significand}};
  const Integer power = Integer(1) << (exponent < 0 ? -exponent : exponent);
  value = exponent < 0 ? value / Rational(power) : value * Rational(power);
  return (bits >> 63) != 0 ? Rational(-value) : value;
}

}  // namespace cs
