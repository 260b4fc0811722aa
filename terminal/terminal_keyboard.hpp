// Keys typed on the terminal, through the escape-sequence decoder. A
// terminal that hangs up or fails ends the input: `next_key` throws
// `InputLost`. The descriptor's flags are left as they are.
//
// The Esc delay is measured from the arrival of the byte that began the
// held sequence, however many reads and calls it spans.
//
// Keys typed while the program did not hold the terminal (before it took
// it, while it was stopped or in the background) went through the
// terminal's cooked input processing, which turns the CR of Enter into LF.
// The keyboard asks, before each read, whether such bytes wait (the
// terminal session counts them each time it sets raw mode); an LF among
// them is Enter.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "console/keyboard.hpp"
#include "host/key_wait.hpp"
#include "terminal/key_decoder.hpp"

namespace cs {

struct TerminalKeyOptions {
  // How long a held Esc or partial sequence waits for its next byte.
  int esc_delay = esc_delay_ms;
  // Once after each time raw mode was set: how many of the bytes waiting
  // then were typed in cooked mode (TerminalSession::take_cooked_input).
  std::function<std::optional<std::size_t>()> cooked_input;
};

class TerminalKeyboard final : public Keyboard {
 public:
  TerminalKeyboard(int tty_fd, WakeWatch wake = {}, TerminalKeyOptions options = {})
      : fd_(tty_fd), wake_(std::move(wake)), options_(std::move(options)) {}
  KeyCode next_key() override;
  void offer_repaint(std::function<void()> repaint) override { wake_.repaint = std::move(repaint); }

 private:
  using Clock = std::chrono::steady_clock;

  int fd_;
  WakeWatch wake_;
  TerminalKeyOptions options_;
  std::size_t cooked_left_ = 0;
  KeyDecoder decoder_;
  // When the held sequence gives up waiting for its next byte.
  Clock::time_point hold_deadline_{};
  std::vector<KeyCode> keys_;
  std::size_t next_ = 0;
};

}  // namespace cs
