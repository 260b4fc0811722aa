#include "terminal/terminal_keyboard.hpp"

#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace cs {

KeyCode TerminalKeyboard::next_key() {
  using Clock = std::chrono::steady_clock;
  Clock::time_point deadline{};
  while (next_ == keys_.size()) {
    keys_.clear();
    next_ = 0;
    int timeout_ms = -1;
    if (decoder_.holding()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      timeout_ms = left > 0 ? static_cast<int>(left) : 0;
    }
    const Ready ready = wait_for_input(fd_, wake_, timeout_ms);
    if (ready == Ready::wake) continue;
    if (ready == Ready::timeout) {
      decoder_.gap(keys_);
      continue;
    }
    unsigned char bytes[256];
    const ssize_t n = ::read(fd_, bytes, sizeof bytes);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) throw InputLost{};  // hang-up (end of file) or I/O error
    for (ssize_t i = 0; i < n; ++i) decoder_.feed(bytes[i], keys_);
    deadline = Clock::now() + std::chrono::milliseconds(esc_delay_ms);
  }
  return keys_[next_++];
}

}  // namespace cs
