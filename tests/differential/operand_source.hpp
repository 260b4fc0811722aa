// Random and adversarial operands for comparing two implementations of the
// extended arithmetic: random bit patterns of every encoding, zeros of both
// signs, subnormals and pseudo-denormals, the smallest and largest normals,
// values at the edges of the double range (overflow and subnormal results
// when rounded to double, exact halfway cases there), powers of ten, NaNs of
// both kinds, infinities, the encodings the x87 unit refuses, and operand
// pairs built to make sums, products and quotients land on or right next to
// a halfway case or cancel almost completely.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "runtime/extended.hpp"
#include "runtime/extended_soft/soft_extended.hpp"

namespace cs::differential {

struct OperandPair {
  Extended a;
  Extended b;
};

// The stream of operands depends only on the seed, on every machine: no
// expression draws from the generator twice in an unsequenced order.
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {
    build_powers_of_ten();
  }

  OperandPair pair() {
    const Extended a = value();
    switch (below(10)) {
      case 0: return {a, near(a)};
      case 1: return {near(a), a};
      case 2: return {a, half_unit_apart(a)};
      case 3: return short_significands();
      case 4: return {a, below(2) ? a : a.negated()};
      default: return {a, value()};
    }
  }

  Extended value() {
    switch (below(16)) {
      case 0:
      case 1: return random_bits();
      case 2: return extreme_exponent();
      case 3:
      case 4: return double_edge();
      case 5: return special();
      case 6: return nan();
      case 7: return powers_of_ten_[below(powers_of_ten_.size())];
      case 8: return small_number();
      case 9: return with_random_sign(short_normal(bias - 80 + static_cast<int>(below(160))));
      case 10: return subnormal();
      default: return moderate();
    }
  }

  double random_double() {
    const std::uint64_t bits = next();
    switch (below(4)) {
      case 0: {  // NaN or infinity, quiet or signalling
        const std::uint64_t payload = below(2) ? bits & 0xF : bits;
        return std::bit_cast<double>((bits & (std::uint64_t{1} << 63)) |
                                     (std::uint64_t{0x7FF} << 52) |
                                     (payload & ((std::uint64_t{1} << 52) - 1)));
      }
      case 1:  // zero or subnormal
        return std::bit_cast<double>(bits & ((std::uint64_t{1} << 63) |
                                             ((std::uint64_t{1} << 52) - 1)) >>
                                     (below(2) ? below(53) : 0));
      default: return std::bit_cast<double>(bits);
    }
  }

  std::int64_t random_int() {
    const std::uint64_t bits = next();
    return static_cast<std::int64_t>(bits >> below(64));
  }
  std::uint64_t random_uint() {
    const std::uint64_t bits = next();
    return bits >> below(64);
  }

 private:
  static constexpr int bias = Extended::exponent_bias;
  static constexpr std::uint64_t integer_bit = std::uint64_t{1} << 63;

  std::uint64_t next() { return random_(); }
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

  static Extended make(bool negative, int field, std::uint64_t significand) {
    return Extended::from_bits(
        static_cast<std::uint16_t>((negative ? 0x8000 : 0) | field), significand);
  }
  Extended with_random_sign(Extended x) { return below(2) ? x.negated() : x; }

  // A significand with the integer bit and a random number of leading bits.
  std::uint64_t short_significand() {
    const unsigned length = 1 + static_cast<unsigned>(below(64));
    const std::uint64_t bits = next() | integer_bit;
    return length == 64 ? bits : bits & ~(~std::uint64_t{0} >> length);
  }
  Extended short_normal(int field) { return make(false, field, short_significand()); }

  Extended random_bits() {
    const auto sign_exponent = static_cast<std::uint16_t>(next());
    std::uint64_t significand = next();
    if (below(4) != 0) significand |= integer_bit;  // mostly valid encodings
    return Extended::from_bits(sign_exponent, significand);
  }

  Extended moderate() {
    const int field = bias - 70 + static_cast<int>(below(140));
    const bool negative = below(2);
    return make(negative, field, next() | integer_bit);
  }

  Extended extreme_exponent() {
    const int offset = static_cast<int>(below(90));
    const int field = below(2) ? 1 + offset : 0x7FFE - offset;
    const bool negative = below(2);
    const std::uint64_t significand = below(2) ? next() | integer_bit : short_significand();
    return make(negative, field, significand);
  }

  Extended subnormal() {
    const std::uint64_t bits = next();
    const std::uint64_t s = bits >> below(64);
    const bool negative = below(2);
    // Without the integer bit a subnormal; with it a pseudo-denormal.
    return make(negative, 0, below(8) == 0 ? s | integer_bit : s & ~integer_bit);
  }

  // Values whose rounding to double overflows or becomes subnormal, or is
  // an exact halfway case there, or lies one unit either side of one.
  Extended double_edge() {
    int field;
    switch (below(3)) {
      case 0: field = bias + 1023 - static_cast<int>(below(2)); break;  // near DBL_MAX
      case 1: field = bias - 1022 - static_cast<int>(below(56)); break;  // subnormal doubles
      default: field = bias + 1024 + static_cast<int>(below(2)); break;  // beyond
    }
    std::uint64_t significand;
    switch (below(5)) {
      case 0: significand = ~std::uint64_t{0}; break;
      case 1: significand = 0xFFFFFFFFFFFFF800; break;  // DBL_MAX's significand
      case 2: significand = 0xFFFFFFFFFFFFFC00; break;  // halfway to 2^1024
      case 3: significand = integer_bit; break;
      default: significand = next() | integer_bit; break;
    }
    if (field < bias - 1022 && below(2)) {
      // Halfway between two subnormal doubles, or one unit off.
      const int unit_bit = 11 + (bias - 1022 - field);
      if (unit_bit < 64) {
        const std::uint64_t unit = std::uint64_t{1} << unit_bit;
        significand = (significand & ~(unit - 1)) | (unit >> 1);
        significand += below(3) - 1;
        significand |= integer_bit;
      }
    } else if (below(2)) {
      significand = (significand & ~std::uint64_t{0x7FF}) | 0x400;  // a tie
      significand += below(3) - 1;
    }
    return make(below(2), field, significand);
  }

  Extended special() {
    static constexpr std::uint16_t fields[] = {0, 1, 2, 0x3FFF, 0x7FFD, 0x7FFE, 0x7FFF};
    static constexpr std::uint64_t significands[] = {
        0, 1, integer_bit - 1, integer_bit, integer_bit | 1, ~std::uint64_t{0},
        std::uint64_t{1} << 62, (std::uint64_t{1} << 62) | 1, 0xC000000000000000};
    const std::uint16_t field = fields[below(std::size(fields))];
    const std::uint64_t significand = significands[below(std::size(significands))];
    return make(below(2), field, significand);
  }

  Extended nan() {
    std::uint64_t payload = below(2) ? next() & 0xFF : next();
    payload &= ~(std::uint64_t{3} << 62);
    if (payload == 0 && below(2)) payload = 1;
    const std::uint64_t quiet = below(2) ? std::uint64_t{1} << 62 : 0;
    if (quiet == 0 && payload == 0) payload = 1;  // else an infinity
    return make(below(2), 0x7FFF, integer_bit | quiet | payload);
  }

  Extended small_number() {
    const auto n = static_cast<std::int64_t>(below(2001)) - 1000;
    const Extended integer = Extended::from_int(n);
    if (below(2)) return integer;
    // A half, a quarter, ... of it: halfway cases for round_to_integer.
    return soft::divide(integer, Extended::from_int(std::int64_t{1} << below(4))).value;
  }

  // b close to a: a few low bits changed, sometimes the sign (cancellation).
  Extended near(Extended a) {
    const std::uint64_t bits = next();
    const std::uint64_t change = bits >> (40 + below(24));
    Extended b = Extended::from_bits(a.sign_exponent(), a.significand() ^ change);
    if (below(4) == 0) {
      const int field = a.exponent_field() + static_cast<int>(below(3)) - 1;
      if (field > 0 && field < 0x7FFF)
        b = Extended::from_bits(
            static_cast<std::uint16_t>((a.sign_exponent() & 0x8000) | field), b.significand());
    }
    return below(2) ? b.negated() : b;
  }

  // A short value around half a unit in the last place of a, so that the
  // sum or difference is a tie or lies right next to one.
  Extended half_unit_apart(Extended a) {
    const int field = a.exponent_field() - 64 + static_cast<int>(below(5)) - 2;
    if (field <= 0 || a.exponent_field() == 0x7FFF) return value();
    std::uint64_t significand = below(2) ? integer_bit : short_significand();
    if (below(4) == 0) significand += 1;
    return make(below(2), field, significand | integer_bit);
  }

  // Two short significands whose product has 64 or 65 significant bits
  // and so often lands exactly halfway; their quotient may be exact.
  OperandPair short_significands() {
    const int length_a = 1 + static_cast<int>(below(64));
    const int length_b = std::max(1, 66 - length_a - static_cast<int>(below(3)));
    auto odd_top = [&](int length) {
      std::uint64_t bits = (next() | integer_bit | (std::uint64_t{1} << (64 - length)));
      return length == 64 ? bits : bits & ~(~std::uint64_t{0} >> length);
    };
    const int field_a = bias - 200 + static_cast<int>(below(400));
    const int field_b = below(8) == 0 ? static_cast<int>(below(0x7FFE)) + 1
                                      : bias - 200 + static_cast<int>(below(400));
    const bool negative_a = below(2);
    const std::uint64_t significand_a = odd_top(length_a);
    const bool negative_b = below(2);
    const std::uint64_t significand_b = odd_top(std::min(length_b, 64));
    return {make(negative_a, field_a, significand_a), make(negative_b, field_b, significand_b)};
  }

  void build_powers_of_ten() {
    // 10^0 ... 10^4932 by repeated multiplication and 10^−1 ... 10^−4950 by
    // repeated division: values around every power of ten of the range.
    const Extended ten = Extended::from_int(10);
    Extended p = Extended::from_int(1);
    for (int n = 0; n <= 4932; ++n) {
      powers_of_ten_.push_back(p);
      p = soft::multiply(p, ten).value;
    }
    p = Extended::from_int(1);
    for (int n = 1; n <= 4950; ++n) {
      p = soft::divide(p, ten).value;
      powers_of_ten_.push_back(p);
    }
  }

  std::mt19937_64 random_;
  std::vector<Extended> powers_of_ten_;
};

}  // namespace cs::differential
