#include "console/key_wait.hpp"

#include <poll.h>

#include <cerrno>

namespace cs {

Ready wait_for_input(int fd, const WakeWatch& wake, int timeout_ms) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {wake.fd, POLLIN, 0}};
  const nfds_t count = wake.fd >= 0 ? 2 : 1;
  const int n = ::poll(fds, count, timeout_ms);
  if (n < 0) return errno == EINTR ? Ready::wake : Ready::input;  // the read reports a failure
  if (n == 0) return Ready::timeout;
  if (count == 2 && (fds[1].revents & POLLIN) != 0) {
    if (wake.on_wake) wake.on_wake();
    // Input that is ready as well is taken now: under a storm of wakes the
    // keys must still come through.
    return fds[0].revents != 0 ? Ready::input : Ready::wake;
  }
  return Ready::input;
}

}  // namespace cs
