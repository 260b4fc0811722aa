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
#include <cstdint>

#include "runtime/extended.hpp"
#include "runtime/extended_exact.hpp"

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
  int width = 0;
  for (std::uint64_t f = five; f != 0; f >>= 1) ++width;
  return Extended::from_bits(
      static_cast<std::uint16_t>(Extended::exponent_bias + width - 1 + m),
      five << (64 - width));
}

// 10^0 .. 10^27, each exact. Building 10^m for m <= 27 in the table order
// multiplies exact factors into exact products, so these are the very values
// the table walk gives, without its multiplications.
inline constexpr int largest_exact_power = 27;
inline constexpr auto exact_powers_of_ten = [] {
  std::array<Extended, largest_exact_power + 1> powers{};
  for (int m = 0; m <= largest_exact_power; ++m) powers[m] = exact_power_of_ten(m);
  return powers;
}();

// The extended value of a 64-bit integer, from its bits (exact, like
// Extended::from_uint, and usable where speed matters).
constexpr Extended exact_from_uint(std::uint64_t n) {
  if (n == 0) return Extended{};
  const int shift = std::countl_zero(n);
  return Extended::from_bits(static_cast<std::uint16_t>(Extended::exponent_bias + 63 - shift),
                             n << shift);
}

// a < b for values that are positive and normal (or +0): the patterns of
// such values order as the values do.
constexpr bool less_positive(Extended a, Extended b) {
  return a.sign_exponent() != b.sign_exponent() ? a.sign_exponent() < b.sign_exponent()
                                                : a.significand() < b.significand();
}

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
  // up to 10^27 (an exact one, or one rounded through the reciprocal of its
  // power of five).
  Extended shortcut;
  if (!divide_by ? exact_steps::rounded_product(v, p.value, shortcut)
                 : exact_steps::exact_quotient_by_power_of_ten(v, m, shortcut) ||
                       exact_steps::rounded_quotient_by_power_of_ten(v, m, shortcut)) {
    return {shortcut, p.faults};
  }
  const Rounded r = divide_by ? divide(v, p.value) : multiply(v, p.value);
  return {r.value, p.faults | r.faults};
}

// The power 10^m exactly as scale_by_power_of_ten(1, m) builds it, for
// 0 <= m <= 32767, without the final multiplication by 1 (which is exact).
Rounded power_of_ten(std::uint16_t m);

}  // namespace cs
