#include "app/output.hpp"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "runtime/program_end.hpp"

namespace cs {
namespace {

// All of `bytes` to the descriptor; false with errno set on failure.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A descriptor shared in non-blocking mode: wait until it takes more.
      pollfd ready{fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return false;
    } else {
      if (n == 0) errno = EIO;
      return false;
    }
  }
  return true;
}

}  // namespace

void hold_standard_output() {
  if (::fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF) return;
  const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (fd >= 0 && fd != STDOUT_FILENO) {
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
  }
}

bool standard_output_is_the_terminal() {
  if (::isatty(STDOUT_FILENO) == 0) return false;
  const pid_t session = ::tcgetsid(STDOUT_FILENO);
  return session != -1 && session == ::getsid(0);
}

int write_standard_output(std::string_view bytes, int status) {
  // Without this a closed pipe would end the program by SIGPIPE, silently.
  std::signal(SIGPIPE, SIG_IGN);
  bool written = write_all(STDOUT_FILENO, bytes);
  int error = written ? 0 : errno;
  if (::close(STDOUT_FILENO) != 0 && written && errno != EINTR) {
    written = false;
    error = errno;
  }
  if (written) return status;
  std::fprintf(stderr, "complete-square: write error: %s\n", std::strerror(error));
  return exit_error;
}

}  // namespace cs
