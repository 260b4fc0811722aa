// An open descriptor with one owner, closed when the owner goes, and the
// write of every byte of a text to a descriptor.
#pragma once

#include <string_view>
#include <utility>

namespace cs {

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) noexcept : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }

  // The descriptor, or -1 when none is held.
  int get() const noexcept { return fd_; }
  explicit operator bool() const noexcept { return fd_ >= 0; }
  // Gives the descriptor up without closing it.
  int release() noexcept { return std::exchange(fd_, -1); }
  // Closes the descriptor held, if any, and holds `fd` instead. A failed
  // close leaves nothing to undo (the number is free either way on Linux),
  // so its result is not looked at.
  void reset(int fd = -1) noexcept;

 private:
  int fd_ = -1;
};

// Writes every byte of `bytes` to `fd`, however many writes it takes; a
// descriptor shared in non-blocking mode is waited for until it takes
// more. Returns 0 once all is written, and otherwise the error number of
// the failure (EIO for a write that took nothing). Async-signal-safe.
int write_all(int fd, std::string_view bytes);

}  // namespace cs
