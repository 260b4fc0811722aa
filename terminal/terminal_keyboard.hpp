// Keys typed on the terminal, through the escape-sequence decoder. A
// terminal that hangs up or fails ends the input: `next_key` throws
// `InputLost`. The descriptor's flags are left as they are.
#pragma once

#include <cstddef>
#include <vector>

#include "console/key_wait.hpp"
#include "console/keyboard.hpp"
#include "terminal/key_decoder.hpp"

namespace cs {

class TerminalKeyboard final : public Keyboard {
 public:
  TerminalKeyboard(int tty_fd, WakeWatch wake = {}) : fd_(tty_fd), wake_(std::move(wake)) {}
  KeyCode next_key() override;

 private:
  int fd_;
  WakeWatch wake_;
  KeyDecoder decoder_;
  std::vector<KeyCode> keys_;
  std::size_t next_ = 0;
};

}  // namespace cs
