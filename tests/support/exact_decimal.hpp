// Exact arithmetic for checking the number code: a small unsigned big
// integer, the extended value nearest to one, and the correctly rounded
// 15-digit decimal form of an extended value. Floating point serves only
// for first estimates that exact comparisons then settle, so the results
// do not depend on the arithmetic under test.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace cs::exact {

class BigUint {
 public:
  BigUint() = default;
  explicit BigUint(std::uint64_t v) {
    while (v != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(v));
      v >>= 32;
    }
  }

  bool is_zero() const { return limbs_.empty(); }

  BigUint& multiply_small(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t t = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    trim();
    return *this;
  }

  // *this * factor, for a 64-bit factor.
  BigUint times(std::uint64_t factor) const {
    BigUint low = *this;
    low.multiply_small(static_cast<std::uint32_t>(factor));
    BigUint high = *this;
    high.multiply_small(static_cast<std::uint32_t>(factor >> 32));
    high.shift_left(32);
    low.add(high);
    return low;
  }

  BigUint& add(const BigUint& other) {
    if (other.limbs_.size() > limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t t =
          std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
      limbs_[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    return *this;
  }

  // *this - other, for other <= *this.
  BigUint& subtract(const BigUint& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t t = std::int64_t{limbs_[i]} - borrow -
                       (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
      borrow = t < 0 ? 1 : 0;
      if (t < 0) t += std::int64_t{1} << 32;
      limbs_[i] = static_cast<std::uint32_t>(t);
    }
    trim();
    return *this;
  }

  BigUint& shift_left(unsigned bits) {
    if (is_zero()) return *this;
    const unsigned whole = bits / 32, part = bits % 32;
    if (part != 0) {
      std::uint32_t carry = 0;
      for (auto& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
    return *this;
  }

  unsigned bit_length() const {
    if (is_zero()) return 0;
    unsigned top = 0;
    for (std::uint32_t v = limbs_.back(); v != 0; v >>= 1) ++top;
    return static_cast<unsigned>(32 * (limbs_.size() - 1)) + top;
  }
  bool bit(unsigned i) const {
    return i / 32 < limbs_.size() && ((limbs_[i / 32] >> (i % 32)) & 1u) != 0;
  }
  // True when any bit below position i is set.
  bool any_bit_below(unsigned i) const {
    for (unsigned k = 0; k < i / 32 && k < limbs_.size(); ++k) {
      if (limbs_[k] != 0) return true;
    }
    if (i / 32 < limbs_.size() && i % 32 != 0) {
      return (limbs_[i / 32] & ((1u << (i % 32)) - 1)) != 0;
    }
    return false;
  }
  // The 64 bits starting at bit position `low` (bits above the top are 0).
  std::uint64_t bits_from(unsigned low) const {
    std::uint64_t v = 0;
    for (unsigned i = 0; i < 64; ++i) {
      if (bit(low + i)) v |= std::uint64_t{1} << i;
    }
    return v;
  }

  friend BigUint product(const BigUint& a, const BigUint& b) {
    BigUint r;
    if (a.is_zero() || b.is_zero()) return r;
    r.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
        const std::uint64_t t =
            std::uint64_t{a.limbs_[i]} * b.limbs_[j] + r.limbs_[i + j] + carry;
        r.limbs_[i + j] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
      }
      r.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    r.trim();
    return r;
  }

  friend int compare(const BigUint& a, const BigUint& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<std::uint32_t> limbs_;  // little endian
};

inline BigUint product(const BigUint& a, const BigUint& b);

inline BigUint power_of_five(unsigned n) {
  static std::vector<BigUint> cache{BigUint(1)};
  while (cache.size() <= n) {
    BigUint next = cache.back();
    next.multiply_small(5);
    cache.push_back(next);
  }
  return cache[n];
}

inline BigUint power_of_ten(unsigned n) {
  BigUint p = power_of_five(n);
  p.shift_left(n);
  return p;
}

// An 80-bit pattern: sign and exponent field, significand.
struct Pattern {
  std::uint16_t sign_exponent;
  std::uint64_t significand;
};

// The normal extended value nearest to a positive integer (ties to even).
inline Pattern nearest_extended(const BigUint& n) {
  const unsigned length = n.bit_length();
  unsigned exponent = length - 1;
  std::uint64_t significand;
  if (length <= 64) {
    significand = n.bits_from(0) << (64 - length);
  } else {
    const unsigned low = length - 64;
    significand = n.bits_from(low);
    const bool half = n.bit(low - 1);
    const bool sticky = n.any_bit_below(low - 1);
    if (half && (sticky || (significand & 1) != 0)) {
      ++significand;
      if (significand == 0) {  // carried out of the top
        significand = std::uint64_t{1} << 63;
        ++exponent;
      }
    }
  }
  return {static_cast<std::uint16_t>(16383 + exponent), significand};
}

// The exact value significand * 2^power2 as a fraction num / den.
struct Fraction {
  BigUint num, den;
};
inline Fraction exact_value(std::uint64_t significand, int power2) {
  Fraction f{BigUint(significand), BigUint(1)};
  if (power2 >= 0) {
    f.num.shift_left(static_cast<unsigned>(power2));
  } else {
    f.den.shift_left(static_cast<unsigned>(-power2));
  }
  return f;
}

// f * 10^n (n of either sign), still exact.
inline Fraction scaled(Fraction f, int n) {
  const unsigned m = static_cast<unsigned>(n < 0 ? -n : n);
  BigUint& side = n >= 0 ? f.num : f.den;
  side = product(side, power_of_five(m));
  side.shift_left(m);
  return f;
}

// The 15 significant digits of a positive value significand * 2^power2,
// correctly rounded with ties away from zero: digits * 10^(exponent - 15)
// with 10^14 <= digits < 10^15. `distance_to_half` is the distance of the
// exact value from the nearest half-way point of that 15-digit grid, in
// units of the eighteenth significant digit (0 for an exact tie; at most
// 500), as a fraction num / den kept exact.
struct ReferenceDigits {
  std::uint64_t digits = 0;
  int exponent = 0;
  Fraction distance_to_half;  // in units of the 18th digit
  bool within_of_half(std::uint64_t units) const {
    return compare(distance_to_half.num, distance_to_half.den.times(units)) <= 0;
  }
};

inline long double approximate(const Fraction& f) {
  const int nl = static_cast<int>(f.num.bit_length()), dl = static_cast<int>(f.den.bit_length());
  const int nlow = std::max(nl - 64, 0), dlow = std::max(dl - 64, 0);
  const long double n = static_cast<long double>(f.num.bits_from(static_cast<unsigned>(nlow)));
  const long double d = static_cast<long double>(f.den.bits_from(static_cast<unsigned>(dlow)));
  return std::ldexp(n / d, nlow - dlow);
}

inline ReferenceDigits reference_digits(std::uint64_t significand, int power2) {
  const Fraction value = exact_value(significand, power2);
  // The decimal exponent D with 10^D <= value < 10^(D+1): estimated, then
  // settled by exact comparisons.
  int top = power2 + 63;
  while ((significand >> (top - power2)) == 0) --top;
  int D = static_cast<int>(std::floor(top * 0.30102999566398120));
  for (;;) {
    const Fraction f = scaled(value, -D);
    if (compare(f.num, f.den) < 0) {
      --D;
    } else if (compare(f.num, f.den.times(10)) >= 0) {
      ++D;
    } else {
      break;
    }
  }
  const Fraction v = scaled(value, 14 - D);  // in [10^14, 10^15)
  std::uint64_t t = static_cast<std::uint64_t>(approximate(v));
  while (compare(v.den.times(t), v.num) > 0) --t;
  while (compare(v.den.times(t + 1), v.num) <= 0) ++t;
  // Twice the value against the half-way point 2t + 1.
  BigUint twice = v.num;
  twice.shift_left(1);
  const BigUint half_way = v.den.times(2 * t + 1);
  ReferenceDigits r;
  const int c = compare(twice, half_way);
  BigUint gap = c >= 0 ? twice : half_way;
  gap.subtract(c >= 0 ? half_way : twice);
  // gap / (2 den) in units of the 15th digit; times 1000 for the 18th.
  r.distance_to_half.num = gap.times(1000);
  r.distance_to_half.den = v.den.times(2);
  r.digits = c >= 0 ? t + 1 : t;
  r.exponent = D + 1;
  if (r.digits == 1000000000000000ull) {
    r.digits = 100000000000000ull;
    ++r.exponent;
  }
  return r;
}

}  // namespace cs::exact
