// Keys typed on the terminal, through the escape-sequence decoder. A
// terminal that hangs up or fails ends the input: `next_key` throws
// `InputLost`. The descriptor's flags are left as they are.
//
// The Esc delay is measured from the arrival of the byte that began the
// held sequence, however many reads and calls it spans.
//
// Keys typed before the program took the terminal went through the
// terminal's cooked input processing, which turns the CR of Enter into LF.
// The keyboard can be told how many such bytes wait at the start; an LF
// among them is Enter.
#pragma once

#include <chrono>
#include <cstddef>
#include <utility>
#include <vector>

#include "console/key_wait.hpp"
#include "console/keyboard.hpp"
#include "terminal/key_decoder.hpp"

namespace cs {

struct TerminalKeyOptions {
  // How long a held Esc or partial sequence waits for its next byte.
  int esc_delay = esc_delay_ms;
  // Bytes already waiting when the keyboard starts, typed in cooked mode.
  std::size_t typed_ahead = 0;
};

class TerminalKeyboard final : public Keyboard {
 public:
  TerminalKeyboard(int tty_fd, WakeWatch wake = {}, TerminalKeyOptions options = {})
      : fd_(tty_fd), wake_(std::move(wake)), options_(options),
        cooked_left_(options.typed_ahead) {}
  KeyCode next_key() override;

 private:
  using Clock = std::chrono::steady_clock;

  int fd_;
  WakeWatch wake_;
  TerminalKeyOptions options_;
  std::size_t cooked_left_;
  KeyDecoder decoder_;
  // When the held sequence gives up waiting for its next byte.
  Clock::time_point hold_deadline_{};
  std::vector<KeyCode> keys_;
  std::size_t next_ = 0;
};

}  // namespace cs
