// What the program takes for granted about the machine and the system,
// each stated once and checked at compile time, so that a target where one
// does not hold refuses to build instead of printing wrong digits.
#pragma once

#include <bit>
#include <climits>
#include <cstdint>

namespace cs::platform {

// The digit code loads eight text bytes into one 64-bit word (and stores
// words as text) with the first byte as the lowest: little-endian.
inline constexpr bool little_endian = std::endian::native == std::endian::little;
static_assert(little_endian, "the digit code reads and writes text a word at a time, lowest byte first");
static_assert(CHAR_BIT == 8, "texts are bytes of eight bits");

// The one 128-bit integer type: full products of two 64-bit significands
// and the long division of the reciprocals. GCC and Clang have it on every
// 64-bit target and on WebAssembly.
__extension__ typedef unsigned __int128 uint128;
static_assert(sizeof(uint128) == 16 && static_cast<uint128>(~std::uint64_t{0}) + 1 > ~std::uint64_t{0},
              "a 128-bit unsigned integer type");

// (high * 2^64 + low) divided by `divisor`, for high < divisor, so that
// the quotient fits in 64 bits: the quotient and the remainder. On x86-64
// one instruction does it; elsewhere the 128-bit division of the compiler's
// library.
struct WideQuotient {
  std::uint64_t quotient;
  std::uint64_t remainder;
};
[[gnu::always_inline]] inline WideQuotient divide_wide(std::uint64_t high, std::uint64_t low,
                                                       std::uint64_t divisor) {
#if defined(__x86_64__)
  std::uint64_t quotient, remainder;
  __asm__("divq %[divisor]" : "=a"(quotient), "=d"(remainder) : [divisor] "r"(divisor), "a"(low), "d"(high) : "cc");
  return {quotient, remainder};
#else
  const uint128 dividend = (uint128{high} << 64) | low;
  return {static_cast<std::uint64_t>(dividend / divisor), static_cast<std::uint64_t>(dividend % divisor)};
#endif
}

// The host layer calls Linux's own interfaces: signalfd for the signals it
// notices while it waits, poll, termios and /dev/tty. The web build has no
// host layer.
inline constexpr bool linux_calls =
#ifdef __linux__
    true;
#else
    false;
#endif

}  // namespace cs::platform
