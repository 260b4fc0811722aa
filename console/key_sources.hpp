// Where keys come from: the terminal itself, or whatever standard input is
// when it is not a terminal.
//
// Both wait with poll and may also watch a wake descriptor (the terminal
// session's), so that a repaint asked for by a signal is carried out while
// the program waits for a key. Neither changes a descriptor's flags.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "console/key_decoder.hpp"
#include "console/keyboard.hpp"

namespace cs {

// Something to do when the wake descriptor becomes readable; it must
// empty the descriptor.
struct WakeWatch {
  int fd = -1;
  std::function<void()> on_wake;
};

// Keys typed on the terminal, through the escape-sequence decoder. A
// terminal that hangs up or fails ends the input: `next_key` throws
// `InputLost`.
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

// Standard input that is not a terminal: every byte is a key; LF, CR and
// CR LF are Enter. Once the input has ended (or failed), every further key
// is Enter, so a run always finishes.
class PipedKeyboard final : public Keyboard {
 public:
  PipedKeyboard(int input_fd, WakeWatch wake = {}) : fd_(input_fd), wake_(std::move(wake)) {}
  KeyCode next_key() override;

 private:
  int fd_;
  WakeWatch wake_;
  unsigned char buffer_[4096];
  std::size_t length_ = 0;
  std::size_t next_ = 0;
  bool after_cr_ = false;
  bool ended_ = false;
};

}  // namespace cs
