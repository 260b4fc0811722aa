/*
 * Hands out buffered bytes one by one and reads again only when the buffer is used up; end of
 * input or a failed read sets `ended_`, which makes later calls return Enter at once.
 */
#include "console/piped_keyboard.hpp"

#include <unistd.h>

#include <cerrno>

namespace cs {

KeyCode PipedKeyboard::next_key() {
  for (;;) {
    while (next_ < length_) {
      const unsigned char byte = buffer_[next_++];
      // Kept across calls and refills, so a CR LF split between two reads is still one Enter.
      const bool was_cr = after_cr_;
      after_cr_ = byte == '\r';
      if (byte == '\n' && was_cr) continue;  // CR LF is one Enter
      if (byte == '\r' || byte == '\n') return key_enter;
      return byte;
    }
    if (ended_) return key_enter;
    if (wait_for_input(fd_, wake_, -1) == Ready::wake) continue;
    const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      ended_ = true;
      continue;
    }
    length_ = static_cast<std::size_t>(n);
    next_ = 0;
  }
}

}  // namespace cs
