// Multiplying an extended value by a power of ten, built in one fixed order
// of roundings from a small table. Number reading and number formatting
// share it, so both see exactly the same powers.
//
// The power 10^|n| starts at the exact integer 10^(|n| mod 8); then, for
// every set bit j of |n| div 8, taken from the lowest upward, it is
// multiplied by Cj, the extended value nearest to 10^(8 * 2^j), rounding
// each time. A power beyond 10^4096 first takes one factor C9 into v. The
// value is then multiplied or divided by the power, rounding once.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "numbers/exact_steps.hpp"
#include "runtime/extended.hpp"

namespace cs {

// Cj = the extended value nearest to 10^(8 * 2^j), j = 0..9, as 80-bit
// patterns (sign and exponent, significand). C0 and C1 are exact.
inline constexpr Extended scaling_constants[10] = {
    Extended::from_bits(0x4019, 0xBEBC200000000000),  // 10^8
    Extended::from_bits(0x4034, 0x8E1BC9BF04000000),  // 10^16
    Extended::from_bits(0x4069, 0x9DC5ADA82B70B59E),  // 10^32
    Extended::from_bits(0x40D3, 0xC2781F49FFCFA6D5),  // 10^64
    Extended::from_bits(0x41A8, 0x93BA47C980E98CE0),  // 10^128
    Extended::from_bits(0x4351, 0xAA7EEBFB9DF9DE8E),  // 10^256
    Extended::from_bits(0x46A3, 0xE319A0AEA60E91C7),  // 10^512
    Extended::from_bits(0x4D48, 0xC976758681750C17),  // 10^1024
    Extended::from_bits(0x5A92, 0x9E8B3B5DC53D5DE5),  // 10^2048
    Extended::from_bits(0x7525, 0xC46052028A20979B),  // 10^4096
};

// 10^m for 0 <= m <= 27, exact: 10^m = 5^m * 2^m and 5^27 < 2^64.
constexpr Extended exact_power_of_ten(int m) {
  std::uint64_t five = 1;
  for (int i = 0; i < m; ++i) five *= 5;
  const int width = static_cast<int>(std::bit_width(five));
  return Extended::from_bits(static_cast<std::uint16_t>(Extended::exponent_bias + width - 1 + m),
                             five << (64 - width));
}

// 10^0 .. 10^27, each exact. Building 10^m for m <= 27 in the table order
// multiplies exact factors into exact products, so these are the very values
// the table walk gives, without its multiplications.
inline constexpr int largest_exact_power = 27;
inline constexpr auto exact_powers_of_ten = [] {
  std::array<Extended, largest_exact_power + 1> powers{};
  for (std::size_t m = 0; m < powers.size(); ++m) powers[m] = exact_power_of_ten(static_cast<int>(m));
  return powers;
}();

// Every power the walk gives below the pre-step, 10^0 .. 10^4096. The walk's
// roundings are products of normal values with normal results, so each is
// the integer rounding of exact_steps::rounded_product, the very rounding
// the arithmetic performs; and the walk for m multiplies the walk for m
// without its highest block bit by that bit's constant, so each entry is
// one product of an earlier one. (The tests check every entry against the
// walk in both arithmetics.)
//
// The native builds fix the table when the program is compiled. The
// WebAssembly build builds it once at start, with the same steps: its
// 131 KB of patterns barely compress, and would be most of the page's
// download. (A test holds the table built at run time to the compiled one.)
inline constexpr unsigned power_table_top = 4096;
struct PowerTable {
  Extended values[power_table_top + 1];
  // The reciprocals of their significands, for rounded quotients
  // (exact_steps::rounded_quotient); none for 10^0, whose significand is
  // 2^63.
  exact_steps::Reciprocal reciprocals[power_table_top + 1];

  // Built when compiled.
  constexpr PowerTable() : values{}, reciprocals{} { build(); }
  // Built at run time, by the same steps.
  struct AtRunTime {};
  explicit PowerTable(AtRunTime);

  constexpr void build() {
    for (unsigned m = 0; m <= power_table_top; ++m) {
      if (m < 8) {
        values[m] = exact_powers_of_ten[m];
        continue;
      }
      const unsigned blocks = m >> 3;
      const int top = static_cast<int>(std::bit_width(blocks)) - 1;
      const unsigned shorter = m - (8u << top);
      if (!exact_steps::rounded_product(values[shorter], scaling_constants[top], values[m])) {
        throw "a power of the table left the normal range";  // stops the compilation
      }
    }
    for (unsigned m = 1; m <= power_table_top; ++m) {
      if (values[m].significand() == exact_steps::integer_bit) throw "a power of two";
      reciprocals[m] = exact_steps::reciprocal_of(values[m].significand());
    }
  }
};
extern const PowerTable power_table;

// The power 10^m (m <= 4095 + 8192) as the walk builds it, with the
// arithmetic's own multiplications: the definition the table is held to.
Rounded power_by_walk(unsigned m);

// v times 10^n. The result carries the faults of its operations (only an
// overflow is possible, for powers beyond the extended range). For
// |n| >= 4096 + 8192 the power itself is beyond the range: it is taken as
// an overflowed (infinite) power, as building it would give.
Rounded scale_by_power_of_ten(Extended v, std::int16_t n);

// v times p (or v divided by p when `divide_by`), rounded once, where p is
// the power 10^m as the table builds it; the result carries p's faults too.
// Inline: it is the last step of every conversion.
[[gnu::always_inline]] inline Rounded apply_power_of_ten(Extended v, const Rounded& p, unsigned m, bool divide_by) {
  // A product of normal values with a normal result is taken from the
  // patterns, as the arithmetic would round it; so is a quotient by a power
  // of the table, through the reciprocal of its significand.
  Extended shortcut;
  if (!divide_by ? exact_steps::rounded_product(v, p.value, shortcut)
                 : m <= power_table_top &&
                       exact_steps::rounded_quotient(v, p.value, power_table.reciprocals[m], shortcut)) {
    return {shortcut, p.faults};
  }
  const Rounded r = divide_by ? divide(v, p.value) : multiply(v, p.value);
  return {r.value, p.faults | r.faults};
}

// v times 10^n for a normal v and |n| <= 4096, with the one rounding taken
// from the patterns: what scale_by_power_of_ten(v, n) gives, when this
// returns true. It returns false when the result is not normal or (one in
// 2^62) a quotient's rounding is not clear from its reciprocal.
// (v must be normal; the table's powers are, and 10^1 .. 10^4096 have their
// reciprocals.)
// The product and the quotient are one piece of code (exact_steps::
// rounded_step), so the sign of n, random for random values, chooses only
// an operand and is no branch.
[[gnu::always_inline]] inline bool scaled_on_patterns(Extended v, int n, Extended& out) {
  const bool quotient = n < 0;
  const auto m = static_cast<unsigned>(quotient ? -n : n);
  if (m > power_table_top) return false;
  const Extended p = power_table.values[m];
  const exact_steps::Reciprocal product_operand{p.significand(), 0};
  return exact_steps::rounded_step(v, p, quotient ? power_table.reciprocals[m] : product_operand, quotient,
                                   out);
}

// The power 10^m exactly as scale_by_power_of_ten(1, m) builds it, for
// 0 <= m <= 32767, without the final multiplication by 1 (which is exact).
Rounded power_of_ten(std::uint16_t m);

}  // namespace cs
