// A pipe standing in for standard input or the terminal, for the keyboard
// tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/keyboard.hpp"

namespace cs::testing {

// A pipe standing in for standard input or the terminal.
struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    close_write();
    ::close(fds[0]);
  }
  void write(const std::string& bytes) {
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void close_write() {
    if (fds[1] >= 0) ::close(fds[1]);
    fds[1] = -1;
  }
  int fds[2] = {-1, -1};
};

inline std::vector<KeyCode> next_keys(Keyboard& keyboard, int count) {
  std::vector<KeyCode> keys;
  for (int i = 0; i < count; ++i) keys.push_back(keyboard.next_key());
  return keys;
}

}  // namespace cs::testing
