// Keys from standard input when it is not a terminal: every byte is a key;
// LF, CR and CR LF are Enter. Once the input has ended (or failed), every
// further key is Enter, so a run always finishes. The descriptor's flags
// are left as they are.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "console/keyboard.hpp"
#include "host/key_wait.hpp"

namespace cs {

class PipedKeyboard final : public Keyboard {
 public:
  PipedKeyboard(int input_fd, WakeWatch wake = {}) : fd_(input_fd), wake_(std::move(wake)) {}
  KeyCode next_key() override;
  void offer_repaint(std::function<void()> repaint) override { wake_.repaint = std::move(repaint); }
  // Passes over the bytes of the buffer that are no editing key in one scan.
  KeyCode next_editing_key() override;
  bool ran_out() const override { return ended_; }

 private:
  // Waits for input and reads the next block into the buffer (or notes its
  // end); returns with nothing read when woken first.
  void fill();

  int fd_;
  WakeWatch wake_;
  // A block as large as a pipe holds (64 KiB on Linux): a pasted line of a
  // megabyte takes a few dozen reads, not hundreds.
  unsigned char buffer_[65536];
  std::size_t length_ = 0;
  std::size_t next_ = 0;
  bool after_cr_ = false;
  bool ended_ = false;
};

}  // namespace cs
