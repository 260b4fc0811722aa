#include "terminal/terminal_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "terminal/terminal_sequences.hpp"

namespace cs {
namespace {

// Everything the signal handlers touch. The handlers only read it, write
// to the terminal and the wake pipe, call tcsetattr and re-raise: all
// async-signal-safe.
struct SignalShared {
  int tty = -1;
  int wake_write = -1;
  termios found{};
  termios raw{};
  // Set while the terminal is in raw mode by our doing.
  volatile std::sig_atomic_t raw_active = 0;
  volatile std::sig_atomic_t repaint_requested = 0;
  // The bytes that hand the display back, in two slots: the program fills
  // the slot not in use and then switches `restore_slot`, so a handler
  // always sees a complete sequence.
  char restore[2][64] = {};
  std::size_t restore_length[2] = {};
  std::atomic<int> restore_slot{0};
};
SignalShared shared;

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int all_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
struct sigaction previous_actions[std::size(all_signals)];

static_assert(std::atomic<int>::is_always_lock_free);

// The restore sequence, then the modes as found. The write waits at most a
// short while for the terminal to take it, so a terminal nobody reads
// cannot hold a dying process.
void hand_back_from_handler() {
  const int saved_errno = errno;
  if (shared.tty >= 0) {
    const int slot = shared.restore_slot.load(std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_acquire);
    pollfd out{shared.tty, POLLOUT, 0};
    if (::poll(&out, 1, 100) == 1 && (out.revents & POLLOUT) != 0) {
      [[maybe_unused]] ssize_t n =
          ::write(shared.tty, shared.restore[slot], shared.restore_length[slot]);
    }
    if (shared.raw_active) ::tcsetattr(shared.tty, TCSANOW, &shared.found);
  }
  errno = saved_errno;
}

void request_repaint() {
  const int saved_errno = errno;
  shared.repaint_requested = 1;
  if (shared.wake_write >= 0) {
    const char byte = 'r';
    [[maybe_unused]] ssize_t n = ::write(shared.wake_write, &byte, 1);
  }
  errno = saved_errno;
}

void set_disposition(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(sig, &action, nullptr);
}

void unblock(int sig) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// SIGINT, SIGTERM, SIGHUP, SIGQUIT: terminal back, then end by the signal.
void on_ending_signal(int sig) {
  hand_back_from_handler();
  set_disposition(sig, SIG_DFL);
  unblock(sig);
  ::raise(sig);
}

void on_continue(int);

// SIGTSTP: terminal back, then stop. SIGSTOP is used for the stop itself
// because the default action of SIGTSTP is discarded in a process group
// without a job-control parent, and the stop must happen in any case.
void on_stop_request(int) {
  hand_back_from_handler();
  ::raise(SIGSTOP);
  // Running again: SIGCONT has taken the terminal back (see on_continue).
}

// SIGCONT: raw mode again when we are in the foreground, and a repaint.
void on_continue(int) {
  const int saved_errno = errno;
  if (shared.raw_active && shared.tty >= 0 && ::tcgetpgrp(shared.tty) == ::getpgrp()) {
    ::tcsetattr(shared.tty, TCSANOW, &shared.raw);
  }
  errno = saved_errno;
  request_repaint();
}

void on_window_change(int) { request_repaint(); }

termios raw_mode_of(termios mode) {
  mode.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                         ICRNL | IXON | IXOFF);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

void prepare_restore_sequence(int row, int col) {
  std::string bytes;
  bytes += seq::cancel_sequence;
  bytes += seq::pen_reset;
  bytes += seq::scroll_region_reset;
  if (row > 0 && col > 0) seq::append_cursor_position(bytes, row, col);
  bytes += seq::cursor_show;
  const int next = 1 - shared.restore_slot.load(std::memory_order_relaxed);
  const std::size_t n = std::min(bytes.size(), sizeof shared.restore[next]);
  std::memcpy(shared.restore[next], bytes.data(), n);
  shared.restore_length[next] = n;
  std::atomic_signal_fence(std::memory_order_release);
  shared.restore_slot.store(next, std::memory_order_relaxed);
}

}  // namespace

std::optional<std::string> terminal_refusal(TerminalSize size, const char* term) {
  if (term != nullptr && std::strcmp(term, "dumb") == 0) {
    return "complete-square: this terminal (TERM=dumb) cannot position the cursor";
  }
  if (size.cols < 40 || size.rows < 24) {
    return "complete-square: the terminal has " + std::to_string(size.cols) + " columns and " +
           std::to_string(size.rows) + " rows; it needs at least 40 columns and 24 rows";
  }
  return std::nullopt;
}

std::unique_ptr<TerminalSession> TerminalSession::open_controlling() {
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (::isatty(fd) == 0) {
    ::close(fd);
    return nullptr;
  }
  // The wake pipe is ours alone, so it may be non-blocking: a handler must
  // never wait on it, and draining it must not wait either.
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<TerminalSession>(new TerminalSession(fd, pipe_fds[0], pipe_fds[1]));
}

TerminalSession::TerminalSession(int fd, int wake_read, int wake_write)
    : fd_(fd), wake_read_(wake_read), wake_write_(wake_write) {}

TerminalSession::~TerminalSession() {
  if (handlers_installed_) {
    for (std::size_t i = 0; i < std::size(all_signals); ++i) {
      ::sigaction(all_signals[i], &previous_actions[i], nullptr);
    }
  }
  if (shared.raw_active) hand_back();
  shared.tty = -1;
  shared.wake_write = -1;
  ::close(wake_write_);
  ::close(wake_read_);
  ::close(fd_);
}

void TerminalSession::drain_wake() {
  char buf[64];
  while (::read(wake_read_, buf, sizeof buf) > 0) {
  }
}

TerminalSize TerminalSession::size() {
  winsize ws{};
  if (::ioctl(fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {};
  return {ws.ws_row, ws.ws_col};
}

void TerminalSession::take_over() {
  termios found{};
  if (::tcgetattr(fd_, &found) != 0) return;
  shared.found = found;
  shared.raw = raw_mode_of(found);
  shared.tty = fd_;
  shared.wake_write = wake_write_;
  prepare_restore_sequence(restore_row_, restore_col_);
  if (!handlers_installed_) {
    for (std::size_t i = 0; i < std::size(all_signals); ++i) {
      ::sigaction(all_signals[i], nullptr, &previous_actions[i]);
    }
    for (int sig : ending_signals) set_disposition(sig, on_ending_signal);
    set_disposition(SIGTSTP, on_stop_request);
    set_disposition(SIGCONT, on_continue);
    set_disposition(SIGWINCH, on_window_change);
    handlers_installed_ = true;
  }
  shared.raw_active = 1;
  ::tcsetattr(fd_, TCSANOW, &shared.raw);
}

void TerminalSession::hand_back() {
  if (!shared.raw_active) return;
  ::tcsetattr(fd_, TCSANOW, &shared.found);
  shared.raw_active = 0;
}

bool TerminalSession::write_all(std::string_view bytes) {
  while (!gone_ && !bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      gone_ = true;  // EIO after a hang-up, or any other failure: stop writing
    }
  }
  return !gone_;
}

bool TerminalSession::take_repaint_request() {
  if (!shared.repaint_requested) return false;
  shared.repaint_requested = 0;
  return true;
}

void TerminalSession::set_restore_cursor(int row, int col) {
  if (row == restore_row_ && col == restore_col_) return;
  restore_row_ = row;
  restore_col_ = col;
  prepare_restore_sequence(row, col);
}

}  // namespace cs
