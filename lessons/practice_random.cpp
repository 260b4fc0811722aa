/*
 * Scrambles a stepped 64-bit counter into draws and reduces them to an int range, so one ranged
 * number may use up several draws.
 */
#include "lessons/practice_random.hpp"

namespace cs {

std::uint64_t SplitMix64::next() {
  state_ += 0x9E3779B97F4A7C15u;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

int SplitMix64::in_range(int low, int high) {
  // Widening before subtracting keeps high - low from overflowing int.
  const std::uint64_t count =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - static_cast<std::int64_t>(low)) +
      1;
  // 2^64 mod count, in 64-bit arithmetic: (2^64 - count) mod count.
  const std::uint64_t too_low = (0 - count) % count;
  std::uint64_t r = next();
  while (r < too_low) r = next();
  return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(r % count));
}

}  // namespace cs
