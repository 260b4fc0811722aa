/*
 * Swaps owned descriptors and pushes a whole text through partial writes, sleeping in poll while
 * the descriptor is full.
 */
#include "host/descriptor.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "host/system_call.hpp"

namespace cs {

void Descriptor::reset(int fd) noexcept {
  // Resetting to the number already held must not close it, since fd_ keeps it.
  if (fd_ >= 0 && fd_ != fd) static_cast<void>(::close(fd_));
  fd_ = fd;
}

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = retry_interrupted([&] { return ::write(fd, bytes.data(), bytes.size()); });
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    // Trying again after an empty write could loop forever.
    if (n == 0) return EIO;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    pollfd ready{fd, POLLOUT, 0};
    if (retry_interrupted([&] { return ::poll(&ready, 1, -1); }) < 0) return errno;
  }
  return 0;
}

}  // namespace cs
