// What the whole-run fuzz targets share: a failed check aborts with its
// name, and an input is a width and keys: its first byte picks 40 columns
// (odd) or 80, every further byte is a key (0xF0 the Left arrow, 0xF1 a
// function key, 0xF2 Enter; every other byte its own key).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "console/keyboard.hpp"

namespace cs::fuzz {

inline void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

inline KeyCode key_of(std::uint8_t byte) {
  switch (byte) {
    case 0xF0: return key_left_arrow;
    case 0xF1: return 0x3B00;  // a function key: character code 0
    case 0xF2: return key_enter;
    default: return byte;
  }
}

struct FuzzRun {
  int width;
  std::vector<KeyCode> keys;
};

// For an input of at least one byte.
inline FuzzRun fuzz_run_of(const std::uint8_t* data, std::size_t size) {
  FuzzRun run{(data[0] & 1) ? 40 : 80, {}};
  for (std::size_t i = 1; i < size; ++i) run.keys.push_back(key_of(data[i]));
  return run;
}

}  // namespace cs::fuzz
