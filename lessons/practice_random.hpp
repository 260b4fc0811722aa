// The pseudo-random numbers behind generated problems: SplitMix64, written
// out here so that one seed gives the same numbers on every build, compiler
// and standard library (the standard distributions are not specified to the
// bit and differ between libraries).
//
// SplitMix64 (Steele, Lea and Flood, 2014): the state is one 64-bit word.
// Each draw adds 0x9E3779B97F4A7C15 to the state (mod 2^64), then mixes a
// copy of it:
//   z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9
//   z = (z ^ (z >> 27)) * 0x94D049BB133111EB
//   z =  z ^ (z >> 31)
// all in unsigned 64-bit arithmetic, and returns z. The first state is the
// seed itself.
//
// A number in [low, high] comes from one or more draws: with n = high - low
// + 1, a draw below 2^64 mod n is thrown away and the next one taken (so that
// every value is equally likely), and the first kept draw r gives
// low + (r mod n).
#pragma once

#include <cstdint>

namespace cs {

class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

  // The next 64-bit draw.
  std::uint64_t next();
  // An integer in [low, high], each equally likely; low <= high, and the
  // range holds fewer than 2^32 values.
  int in_range(int low, int high);

 private:
  std::uint64_t state_;
};

}  // namespace cs
