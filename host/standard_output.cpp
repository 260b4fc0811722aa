#include "host/standard_output.hpp"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/descriptor.hpp"

namespace cs {
namespace {

// Opens /dev/null on `fd` when `fd` is closed.
bool hold(int fd, int flags) {
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return true;
  const int opened = ::open("/dev/null", flags | O_CLOEXEC);
  if (opened < 0) return false;
  if (opened == fd) return true;  // the lowest free number: already in place
  const bool moved = ::dup2(opened, fd) == fd;
  return ::close(opened) == 0 && moved;
}

}  // namespace

bool hold_standard_descriptors() {
  // In order: each open takes the lowest free number, so a closed 0 is
  // filled before 1 and 2 are looked at.
  const bool in = hold(STDIN_FILENO, O_WRONLY);
  const bool out = hold(STDOUT_FILENO, O_RDONLY);
  const bool err = hold(STDERR_FILENO, O_RDONLY);
  return in && out && err;
}

bool standard_input_is_a_terminal() { return ::isatty(STDIN_FILENO) != 0; }

void write_standard_error_now(std::string_view line) {
  // Standard error is held, so the write has a descriptor; a failure has
  // no one left to be told to.
  const ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
  static_cast<void>(n);
}

bool standard_output_is_the_terminal() {
  if (::isatty(STDOUT_FILENO) == 0) return false;
  const pid_t session = ::tcgetsid(STDOUT_FILENO);
  return session != -1 && session == ::getsid(0);
}

int write_to_standard_output(std::string_view bytes) {
  // Without this a closed pipe would end the program by SIGPIPE, silently.
  if (std::signal(SIGPIPE, SIG_IGN) == SIG_ERR) return errno;
  return write_all(STDOUT_FILENO, bytes);
}

int write_standard_output(std::string_view bytes) {
  if (const int error = write_to_standard_output(bytes); error != 0) {
    static_cast<void>(::close(STDOUT_FILENO));  // the write's error is the one told
    return error;
  }
  if (::close(STDOUT_FILENO) != 0 && errno != EINTR) return errno;
  return 0;
}

}  // namespace cs
