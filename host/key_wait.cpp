#include "host/key_wait.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace cs {

Ready wait_for_input(int fd, const WakeWatch& wake, int timeout_ms) {
  if (wake.pending && wake.repaint && wake.pending()) wake.repaint();
  pollfd fds[2] = {{fd, POLLIN, 0}, {wake.fd, POLLIN, 0}};
  const nfds_t count = wake.fd >= 0 ? 2 : 1;
  const int n = ::poll(fds, count, timeout_ms);
  if (n < 0) return errno == EINTR ? Ready::wake : Ready::input;  // the read reports a failure
  if (n == 0) return Ready::timeout;
  if (count == 2 && (fds[1].revents & POLLIN) != 0) {
    if (wake.attend) wake.attend();
    if (wake.repaint) wake.repaint();
    // Input that is ready as well is taken now: under a storm of wakes the
    // keys must still come through.
    return fds[0].revents != 0 ? Ready::input : Ready::wake;
  }
  return Ready::input;
}

long read_input(int fd, unsigned char* buffer, std::size_t size) {
  const ssize_t n = ::read(fd, buffer, size);
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return -1;
  return n < 0 ? 0 : static_cast<long>(n);
}

}  // namespace cs
