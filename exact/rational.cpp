#include "exact/rational.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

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
    n = n * boost::multiprecision::pow(Integer(10), static_cast<unsigned>(take)) + part;
    digits.remove_prefix(take);
  }
  return n;
}

std::string rational_text(const Rational& r) {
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
  return within_exact_bounds(numerator(r)) && within_exact_bounds(denominator(r));
}

}  // namespace cs
