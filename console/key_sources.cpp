#include "console/key_sources.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace cs {
namespace {

enum class Ready { input, timeout, wake };

// Waits until `fd` has something to read (or has hung up), the wake
// descriptor is readable, or `timeout_ms` has passed (-1: no limit). An
// interruption by a signal counts as a wake: the caller works out its wait
// again. A wake is handled here.
Ready wait_for_input(int fd, const WakeWatch& wake, int timeout_ms) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {wake.fd, POLLIN, 0}};
  const nfds_t count = wake.fd >= 0 ? 2 : 1;
  const int n = ::poll(fds, count, timeout_ms);
  if (n < 0) return errno == EINTR ? Ready::wake : Ready::input;  // the read reports a failure
  if (n == 0) return Ready::timeout;
  if (count == 2 && (fds[1].revents & POLLIN) != 0) {
    if (wake.on_wake) wake.on_wake();
    return Ready::wake;
  }
  return Ready::input;
}

}  // namespace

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

KeyCode PipedKeyboard::next_key() {
  for (;;) {
    while (next_ < length_) {
      const unsigned char byte = buffer_[next_++];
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
