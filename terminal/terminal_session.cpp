#include "terminal/terminal_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <utility>

#include "terminal/terminal_sequences.hpp"

namespace cs {
namespace {

// Everything the signal handlers touch. The handlers read it and clear
// `raw_now`, poll and write the terminal, call tcgetpgrp and tcsetattr and
// re-raise: all async-signal-safe.
struct SignalShared {
  int tty = -1;
  termios found{};
  termios raw{};
  // Set before raw mode is applied and cleared once the modes found are
  // back, so a handler that sees it clear has nothing to give back. Only
  // the program's own flow sets it; a handler only clears it.
  volatile std::sig_atomic_t raw_now = 0;
  // The bytes that hand the display back, in two slots: the program fills
  // the slot not in use and then switches `restore_slot`, so a handler
  // always sees a complete sequence.
  char restore[2][64] = {};
  std::size_t restore_length[2] = {};
  std::atomic<int> restore_slot{0};
};
SignalShared shared;

static_assert(std::atomic<int>::is_always_lock_free);

// Signals whose default action ends the process. Each hands the terminal
// back first. Faults raised by the program itself are caught even when
// they were ignored at start, since the kernel ends the process for them
// anyway.
constexpr int ending_signals[] = {
    SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
    SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
    SIGABRT, SIGSEGV, SIGBUS,    SIGTRAP, SIGSYS,  SIGFPE,  SIGILL};
constexpr int fault_signals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGTRAP, SIGSYS, SIGFPE, SIGILL};
// Noticed through the signal descriptor; blocked while the session lasts.
constexpr int noticed_signals[] = {SIGTSTP, SIGCONT, SIGWINCH};
// Given their default action (stop) while the session lasts, so the
// process stops when it would use the terminal from the background.
constexpr int terminal_access_signals[] = {SIGTTOU, SIGTTIN};

// What each signal did before the session changed it.
struct sigaction previous_actions[NSIG];
bool action_changed[NSIG];
sigset_t previous_mask;
bool stop_requests_noticed = false;

bool in_list(int sig, const int* first, const int* last) {
  for (; first != last; ++first) {
    if (*first == sig) return true;
  }
  return false;
}

bool in_foreground(int fd) { return ::tcgetpgrp(fd) == ::getpgrp(); }

// The terminal back as it was found, when it is ours to give: in raw mode
// by our doing and this process in the foreground (from the background the
// terminal belongs to another job, which has set its own modes). With
// `sequence` the display's restore sequence goes first; the write waits at
// most a short while for the terminal to take it, so a terminal nobody
// reads cannot hold a dying process. Async-signal-safe.
void give_back_terminal(bool sequence) {
  const int saved_errno = errno;
  const int tty = shared.tty;
  if (tty >= 0 && shared.raw_now && in_foreground(tty)) {
    if (sequence) {
      const int slot = shared.restore_slot.load(std::memory_order_relaxed);
      std::atomic_signal_fence(std::memory_order_acquire);
      pollfd out{tty, POLLOUT, 0};
      if (::poll(&out, 1, 100) == 1 && (out.revents & POLLOUT) != 0) {
        [[maybe_unused]] ssize_t n =
            ::write(tty, shared.restore[slot], shared.restore_length[slot]);
      }
    }
    while (::tcsetattr(tty, TCSANOW, &shared.found) != 0 && errno == EINTR) {
    }
    shared.raw_now = 0;
  }
  errno = saved_errno;
}

// A signal that ends the process: terminal back, then end by the signal's
// default action. Every signal is blocked while this runs.
void on_ending_signal(int sig) {
  give_back_terminal(true);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(sig, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);  // not reached: the default action ends the process
}

termios raw_mode_of(termios mode, bool keep_signal_keys) {
  mode.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                         ICRNL | IXON | IXOFF);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  if (!keep_signal_keys) mode.c_lflag &= ~static_cast<tcflag_t>(ISIG);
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

void set_action(int sig, void (*handler)(int), bool block_all) {
  struct sigaction action {};
  action.sa_handler = handler;
  if (block_all) {
    sigfillset(&action.sa_mask);
  } else {
    sigemptyset(&action.sa_mask);
  }
  action.sa_flags = SA_RESTART;
  ::sigaction(sig, &action, nullptr);
}

std::string with_reason(const char* what, int error) {
  return std::string("complete-square: ") + what + ": " + std::strerror(error);
}

}  // namespace

void give_back_terminal_now() { give_back_terminal(true); }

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
  if (fd < 0) {
    // No controlling terminal (or no terminal device at all): a run without
    // one. Anything else is a terminal that cannot be used.
    if (errno == ENXIO || errno == ENOENT || errno == ENODEV) return nullptr;
    throw TerminalSetupError{with_reason("cannot open the terminal", errno)};
  }
  if (::isatty(fd) == 0) {
    ::close(fd);
    return nullptr;
  }
  // The signal descriptor is ours alone, so it may be non-blocking. Its
  // signals are chosen when the terminal is taken.
  sigset_t none;
  sigemptyset(&none);
  const int signal_fd = ::signalfd(-1, &none, SFD_CLOEXEC | SFD_NONBLOCK);
  if (signal_fd < 0) {
    const int error = errno;
    ::close(fd);
    throw TerminalSetupError{with_reason("cannot watch the terminal's signals", error)};
  }
  return std::unique_ptr<TerminalSession>(new TerminalSession(fd, signal_fd));
}

TerminalSession::TerminalSession(int fd, int signal_fd) : fd_(fd), signal_fd_(signal_fd) {}

TerminalSession::~TerminalSession() {
  hand_back();
  restore_signals();
  shared.tty = -1;
  ::close(signal_fd_);
  ::close(fd_);
}

void TerminalSession::install_signals() {
  if (signals_installed_) return;
  shared.tty = fd_;
  sigset_t noticed;
  sigemptyset(&noticed);
  for (int sig : noticed_signals) {
    ::sigaction(sig, nullptr, &previous_actions[sig]);
    // A stop request ignored at start stays ignored.
    if (sig == SIGTSTP && previous_actions[sig].sa_handler == SIG_IGN) continue;
    if (sig == SIGTSTP) stop_requests_noticed = true;
    sigaddset(&noticed, sig);
  }
  ::sigprocmask(SIG_BLOCK, &noticed, &previous_mask);
  ::signalfd(signal_fd_, &noticed, SFD_CLOEXEC | SFD_NONBLOCK);

  sigset_t access;
  sigemptyset(&access);
  for (int sig : terminal_access_signals) {
    ::sigaction(sig, nullptr, &previous_actions[sig]);
    set_action(sig, SIG_DFL, false);
    action_changed[sig] = true;
    sigaddset(&access, sig);
  }
  ::sigprocmask(SIG_UNBLOCK, &access, nullptr);

  const auto faults_end = std::end(fault_signals);
  for (int sig : ending_signals) {
    ::sigaction(sig, nullptr, &previous_actions[sig]);
    if (previous_actions[sig].sa_handler == SIG_IGN &&
        !in_list(sig, std::begin(fault_signals), faults_end)) {
      continue;  // ignored at start: stays ignored
    }
    set_action(sig, on_ending_signal, true);
    action_changed[sig] = true;
  }
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
    ::sigaction(sig, nullptr, &previous_actions[sig]);
    if (previous_actions[sig].sa_handler == SIG_IGN) continue;
    set_action(sig, on_ending_signal, true);
    action_changed[sig] = true;
  }
  signals_installed_ = true;
}

void TerminalSession::restore_signals() {
  if (!signals_installed_) return;
  // Notices still pending are for a session that is over.
  sigset_t noticed;
  sigemptyset(&noticed);
  for (int sig : noticed_signals) sigaddset(&noticed, sig);
  if (!stop_requests_noticed) sigdelset(&noticed, SIGTSTP);
  const timespec now{0, 0};
  while (::sigtimedwait(&noticed, nullptr, &now) > 0) {
  }
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!action_changed[sig]) continue;
    ::sigaction(sig, &previous_actions[sig], nullptr);
    action_changed[sig] = false;
  }
  ::sigprocmask(SIG_SETMASK, &previous_mask, nullptr);
  stop_requests_noticed = false;
  signals_installed_ = false;
}

// From the background the terminal is another job's. Setting its modes
// (to what they are) from there stops the process by SIGTTOU, as the
// job-control rules have it, until the shell brings it to the foreground;
// in an orphaned process group the kernel refuses instead (EIO), since no
// one could continue the process. False when the foreground cannot be had.
bool TerminalSession::wait_for_foreground() {
  int let_through = 0;
  for (;;) {
    const pid_t owner = ::tcgetpgrp(fd_);
    if (owner == ::getpgrp()) return true;
    if (owner < 0) {
      if (errno == EINTR) continue;
      return false;  // no longer our controlling terminal
    }
    termios now{};
    if (::tcgetattr(fd_, &now) != 0) return false;
    if (::tcsetattr(fd_, TCSANOW, &now) == 0) {
      // Let through from the background without a stop: the foreground
      // moved meanwhile, or SIGTTOU cannot stop this process.
      if (++let_through == 3) return false;
    } else if (errno != EINTR) {
      return false;
    }
  }
}

bool TerminalSession::apply_raw_mode() {
  shared.raw_now = 1;
  while (::tcsetattr(fd_, TCSANOW, &shared.raw) != 0) {
    if (errno != EINTR) return false;
  }
  // tcsetattr succeeds when any of the changes took; check the ones that
  // matter.
  termios now{};
  if (::tcgetattr(fd_, &now) != 0) return false;
  const tcflag_t off = ICANON | ECHO;
  return (now.c_lflag & off) == 0 && (now.c_oflag & OPOST) == 0;
}

void TerminalSession::take_over() {
  if (held_) return;
  install_signals();
  if (!wait_for_foreground()) {
    throw TerminalSetupError{
        "complete-square: the terminal belongs to another job and this one cannot wait for it "
        "(started in the background of a shell that has gone)"};
  }
  termios found{};
  if (::tcgetattr(fd_, &found) != 0) {
    throw TerminalSetupError{with_reason("cannot read the terminal's modes", errno)};
  }
  shared.found = found;
  shared.raw = raw_mode_of(found, keep_signal_keys_);
  prepare_restore_sequence(restore_row_, restore_col_);
  if (!apply_raw_mode()) {
    const int error = errno;
    give_back_terminal(false);
    throw TerminalSetupError{with_reason("cannot set the terminal's modes", error)};
  }
  held_ = true;
  int waiting = 0;
  if (::ioctl(fd_, FIONREAD, &waiting) == 0 && waiting > 0) {
    typed_ahead_ = static_cast<std::size_t>(waiting);
  }
  typed_ahead_enter_is_lf_ = (found.c_iflag & ICRNL) != 0 && (found.c_iflag & IGNCR) == 0;
}

void TerminalSession::hand_back() {
  if (!held_) return;
  if (shared.raw_now) {
    // Raw and in the background can only come from outside; the modes are
    // set back once the terminal is ours again.
    if (!gone_ && !wait_for_foreground()) gone_ = true;
    give_back_terminal(false);
  }
  shared.raw_now = 0;
  held_ = false;
}

void TerminalSession::stop_on_request() {
  give_back_terminal(true);
  repaint_ = true;
  // The pending SIGTSTP now takes its default action: the process stops
  // here, unless a SIGCONT has cancelled the request meanwhile or the
  // kernel refuses the stop (an orphaned process group).
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::sigprocmask(SIG_BLOCK, &stop, nullptr);
}

void TerminalSession::attend() {
  if (!signals_installed_) return;
  sigset_t pending;
  sigemptyset(&pending);
  ::sigpending(&pending);
  if (stop_requests_noticed && sigismember(&pending, SIGTSTP) == 1) stop_on_request();
  sigset_t wakes;
  sigemptyset(&wakes);
  sigaddset(&wakes, SIGCONT);
  sigaddset(&wakes, SIGWINCH);
  const timespec now{0, 0};
  while (::sigtimedwait(&wakes, nullptr, &now) > 0) repaint_ = true;
  if (!held_ || gone_) return;
  if (!wait_for_foreground()) {
    gone_ = true;
    return;
  }
  if (!shared.raw_now) {
    if (!apply_raw_mode()) gone_ = true;
    repaint_ = true;
  }
}

TerminalSize TerminalSession::size() {
  winsize ws{};
  if (::ioctl(fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {};
  return {ws.ws_row, ws.ws_col};
}

bool TerminalSession::write_all(std::string_view bytes) {
  attend();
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
  attend();
  return std::exchange(repaint_, false);
}

void TerminalSession::set_restore_cursor(int row, int col) {
  if (row == restore_row_ && col == restore_col_) return;
  restore_row_ = row;
  restore_col_ = col;
  prepare_restore_sequence(row, col);
}

}  // namespace cs
