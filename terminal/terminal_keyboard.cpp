#include "terminal/terminal_keyboard.hpp"

#include <cstdint>

namespace cs {

KeyCode TerminalKeyboard::next_key() {
  while (next_ == keys_.size()) {
    keys_.clear();
    next_ = 0;
    int timeout_ms = -1;
    if (decoder_.holding()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(hold_deadline_ - Clock::now())
              .count();
      timeout_ms = left > 0 ? static_cast<int>(left) + 1 : 0;
    }
    const Ready ready = wait_for_input(fd_, wake_, timeout_ms);
    if (ready == Ready::wake) continue;
    if (ready == Ready::timeout) {
      if (Clock::now() >= hold_deadline_) decoder_.gap(keys_);
      continue;
    }
    if (options_.cooked_input) {
      if (const std::optional<std::size_t> cooked = options_.cooked_input()) cooked_left_ = *cooked;
    }
    unsigned char bytes[256];
    const long n = read_input(fd_, bytes, sizeof bytes);
    if (n < 0) continue;
    if (n == 0) throw InputLost{};  // hang-up (end of file) or I/O error
    const Clock::time_point arrived = Clock::now();
    for (long i = 0; i < n; ++i) {
      std::uint8_t byte = bytes[i];
      if (cooked_left_ > 0) {
        --cooked_left_;
        if (byte == '\n') byte = '\r';  // Enter, as the cooked terminal had turned it
      }
      const bool was_holding = decoder_.holding();
      const std::size_t keys_before = keys_.size();
      decoder_.feed(byte, keys_);
      // A hold that begins with this byte (after a key it completed, as in
      // Esc Esc) waits from now.
      if (decoder_.holding() && (!was_holding || keys_.size() != keys_before)) {
        hold_deadline_ = arrived + std::chrono::milliseconds(options_.esc_delay);
      }
    }
  }
  return keys_[next_++];
}

}  // namespace cs
