#include "host/terminal_session.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "host/pending_signals.hpp"
#include "host/system_call.hpp"
#include "host/terminal_signals.hpp"
#include "runtime/platform.hpp"

namespace cs {
namespace {

static_assert(platform::linux_calls, "the terminal session uses signalfd, a Linux call");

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

// The one session: the signal handlers know one terminal.
std::atomic<bool> session_open{false};

bool in_list(int sig, const int* first, const int* last) {
  for (; first != last; ++first) {
    if (*first == sig) return true;
  }
  return false;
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

// Throws for a failed call of the set-up of the signals.
void check_signal_setup(int result) {
  if (result != 0) throw TerminalSetupError{TerminalSetupError::Step::watch_signals, errno};
}

void set_action(int sig, void (*handler)(int), bool block_all) {
  struct sigaction action {};
  action.sa_handler = handler;
  check_signal_setup(block_all ? sigfillset(&action.sa_mask) : sigemptyset(&action.sa_mask));
  action.sa_flags = SA_RESTART;
  check_signal_setup(::sigaction(sig, &action, nullptr));
}

}  // namespace

void give_back_terminal_now() { terminal_signals::give_back_terminal(true); }

std::unique_ptr<TerminalSession> TerminalSession::open_controlling() {
  if (session_open.exchange(true)) throw std::logic_error("a terminal session is open already");
  struct Unclaim {
    bool claimed = true;
    ~Unclaim() {
      if (claimed) session_open.store(false);
    }
  } unclaim;
  Descriptor tty(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!tty) {
    // No controlling terminal (or no terminal device at all): a run without
    // one. Anything else is a terminal that cannot be used.
    if (errno == ENXIO || errno == ENOENT || errno == ENODEV) return nullptr;
    throw TerminalSetupError{TerminalSetupError::Step::open_terminal, errno};
  }
  if (::isatty(tty.get()) == 0) return nullptr;
  // The signal descriptor is ours alone, so it may be non-blocking. Its
  // signals are chosen when the terminal is taken.
  sigset_t none;
  sigemptyset(&none);
  Descriptor signals(::signalfd(-1, &none, SFD_CLOEXEC | SFD_NONBLOCK));
  if (!signals) throw TerminalSetupError{TerminalSetupError::Step::watch_signals, errno};
  std::unique_ptr<TerminalSession> session(new TerminalSession(std::move(tty), std::move(signals)));
  unclaim.claimed = false;  // the session's own from here: its end gives the claim back
  return session;
}

TerminalSession::TerminalSession(Descriptor fd, Descriptor signal_fd)
    : fd_(std::move(fd)), signal_fd_(std::move(signal_fd)) {}

TerminalSession::~TerminalSession() {
  hand_back();
  restore_signals();
  terminal_signals::set_terminal(-1);
  signal_fd_.reset();
  fd_.reset();
  session_open.store(false);
}

void TerminalSession::install_signals() {
  if (signals_installed_) return;
  terminal_signals::set_terminal(fd_.get());
  // From the first change on, the destructor puts back what was changed.
  signals_installed_ = true;
  sigset_t noticed;
  sigemptyset(&noticed);
  for (int sig : noticed_signals) {
    check_signal_setup(::sigaction(sig, nullptr, &previous_actions_[sig]));
    // A stop request ignored at start stays ignored.
    if (sig == SIGTSTP && previous_actions_[sig].sa_handler == SIG_IGN) continue;
    if (sig == SIGTSTP) stop_requests_noticed_ = true;
    sigaddset(&noticed, sig);
  }
  check_signal_setup(::sigprocmask(SIG_BLOCK, &noticed, &previous_mask_));
  if (::signalfd(signal_fd_.get(), &noticed, SFD_CLOEXEC | SFD_NONBLOCK) < 0) {
    check_signal_setup(-1);
  }

  sigset_t access;
  sigemptyset(&access);
  for (int sig : terminal_access_signals) {
    check_signal_setup(::sigaction(sig, nullptr, &previous_actions_[sig]));
    action_changed_[sig] = true;
    set_action(sig, SIG_DFL, false);
    sigaddset(&access, sig);
  }
  check_signal_setup(::sigprocmask(SIG_UNBLOCK, &access, nullptr));

  const auto faults_end = std::end(fault_signals);
  for (int sig : ending_signals) {
    check_signal_setup(::sigaction(sig, nullptr, &previous_actions_[sig]));
    if (previous_actions_[sig].sa_handler == SIG_IGN &&
        !in_list(sig, std::begin(fault_signals), faults_end)) {
      continue;  // ignored at start: stays ignored
    }
    action_changed_[sig] = true;
    set_action(sig, terminal_signals::on_ending_signal, true);
  }
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
    check_signal_setup(::sigaction(sig, nullptr, &previous_actions_[sig]));
    if (previous_actions_[sig].sa_handler == SIG_IGN) continue;
    action_changed_[sig] = true;
    set_action(sig, terminal_signals::on_ending_signal, true);
  }
}

// Puts back every action and the mask as found. It runs at the end, where
// a call that fails has nothing left to fall back on: each is tried.
void TerminalSession::restore_signals() {
  if (!signals_installed_) return;
  // Notices still pending are for a session that is over.
  sigset_t noticed;
  sigemptyset(&noticed);
  for (int sig : noticed_signals) sigaddset(&noticed, sig);
  if (!stop_requests_noticed_) sigdelset(&noticed, SIGTSTP);
  take_pending_signals(noticed);
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!action_changed_[sig]) continue;
    if (::sigaction(sig, &previous_actions_[sig], nullptr) != 0) continue;
    action_changed_[sig] = false;
  }
  if (::sigprocmask(SIG_SETMASK, &previous_mask_, nullptr) != 0) return;
  stop_requests_noticed_ = false;
  signals_installed_ = false;
}

// From the background the terminal is another job's. Setting its modes
// (to what they are) from there stops the process by SIGTTOU, as the
// job-control rules have it, until the shell brings it to the foreground;
// in an orphaned process group the kernel refuses instead (EIO), since no
// one could continue the process. False when the foreground cannot be had.
bool TerminalSession::wait_for_foreground() {
  const int fd = fd_.get();
  int let_through = 0;
  for (;;) {
    const pid_t owner = retry_interrupted([&] { return ::tcgetpgrp(fd); });
    if (owner == ::getpgrp()) return true;
    if (owner < 0) return false;  // no longer our controlling terminal
    termios now{};
    if (::tcgetattr(fd, &now) != 0) return false;
    if (retry_interrupted([&] { return ::tcsetattr(fd, TCSANOW, &now); }) != 0) return false;
    // Let through from the background without a stop: the foreground
    // moved meanwhile, or SIGTTOU cannot stop this process.
    if (++let_through == 3) return false;
  }
}

bool TerminalSession::apply_raw_mode() {
  const int fd = fd_.get();
  terminal_signals::mark_raw(true);
  const termios& raw = terminal_signals::raw_modes();
  if (retry_interrupted([&] { return ::tcsetattr(fd, TCSANOW, &raw); }) != 0) return false;
  // tcsetattr succeeds when any of the changes took; check the ones that
  // matter.
  termios now{};
  if (::tcgetattr(fd, &now) != 0) return false;
  const tcflag_t off = ICANON | ECHO;
  if ((now.c_lflag & off) != 0 || (now.c_oflag & OPOST) != 0) return false;
  // What waits now was typed before raw mode: through the cooked modes.
  int waiting = 0;
  if (::ioctl(fd, FIONREAD, &waiting) != 0 || waiting < 0) waiting = 0;
  cooked_input_ = cooked_cr_is_lf_ ? static_cast<std::size_t>(waiting) : 0;
  return true;
}

void TerminalSession::take_over() {
  if (held_) return;
  install_signals();
  if (!wait_for_foreground()) {
    throw TerminalSetupError{TerminalSetupError::Step::wait_for_foreground, 0};
  }
  termios found{};
  if (::tcgetattr(fd_.get(), &found) != 0) {
    throw TerminalSetupError{TerminalSetupError::Step::read_modes, errno};
  }
  terminal_signals::set_modes(found, raw_mode_of(found, keep_signal_keys_));
  cooked_cr_is_lf_ = (found.c_iflag & ICRNL) != 0 && (found.c_iflag & IGNCR) == 0;
  if (!apply_raw_mode()) {
    const int error = errno;
    terminal_signals::give_back_terminal(false);
    throw TerminalSetupError{TerminalSetupError::Step::set_modes, error};
  }
  held_ = true;
}

std::optional<std::size_t> TerminalSession::take_cooked_input() {
  return std::exchange(cooked_input_, std::nullopt);
}

void TerminalSession::hand_back() {
  if (!held_) return;
  if (terminal_signals::raw_now()) {
    // Raw and in the background can only come from outside; the modes are
    // set back once the terminal is ours again.
    if (!gone_ && !wait_for_foreground()) gone_ = true;
    terminal_signals::give_back_terminal(false);
  }
  terminal_signals::mark_raw(false);
  held_ = false;
}

void TerminalSession::let_stop_requests_through() {
  hand_back();
  if (!signals_installed_ || !stop_requests_noticed_) return;
  // A request pending now is delivered as the mask changes: the process
  // stops here, with the terminal given back. Signals that take their
  // default action never reach the signal descriptor, so nothing of them
  // is left for the end of the session to take.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  if (::sigprocmask(SIG_UNBLOCK, &stop, nullptr) == 0) stop_requests_noticed_ = false;
}

void TerminalSession::stop_on_request() {
  terminal_signals::give_back_terminal(true);
  repaint_ = true;
  // The pending SIGTSTP now takes its default action: the process stops
  // here, unless a SIGCONT has cancelled the request meanwhile or the
  // kernel refuses the stop (an orphaned process group). Should the mask
  // not change, the request stays pending and the next look tries again.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  if (::sigprocmask(SIG_UNBLOCK, &stop, nullptr) != 0) return;
  while (::sigprocmask(SIG_BLOCK, &stop, nullptr) != 0) {
    // Blocking again cannot fail for a valid set; tried until it holds,
    // since the signal descriptor relies on it.
  }
}

void TerminalSession::attend() {
  if (!signals_installed_) return;
  sigset_t pending;
  sigemptyset(&pending);
  if (::sigpending(&pending) == 0 && stop_requests_noticed_ &&
      sigismember(&pending, SIGTSTP) == 1) {
    stop_on_request();
  }
  sigset_t wakes;
  sigemptyset(&wakes);
  sigaddset(&wakes, SIGCONT);
  sigaddset(&wakes, SIGWINCH);
  if (take_pending_signals(wakes) > 0) repaint_ = true;
  if (!held_ || gone_) return;
  if (!wait_for_foreground()) {
    gone_ = true;
    return;
  }
  if (!terminal_signals::raw_now()) {
    if (!apply_raw_mode()) gone_ = true;
    repaint_ = true;
  }
}

TerminalSize TerminalSession::size() {
  winsize ws{};
  if (::ioctl(fd_.get(), TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {};
  return {ws.ws_row, ws.ws_col};
}

Sent TerminalSession::send(std::string_view bytes) {
  // The last look before the write: a signal noticed here makes the batch
  // stale, and the display repaints in full before anything is written.
  attend();
  if (!gone_ && !refused_last_ && repaint_) {
    repaint_ = false;
    refused_last_ = true;
    return Sent::repaint_first;
  }
  refused_last_ = false;
  // EIO after a hang-up, or any other failure: nothing more is written.
  if (!gone_ && write_all(fd_.get(), bytes) != 0) gone_ = true;
  return gone_ ? Sent::gone : Sent::written;
}

bool TerminalSession::take_repaint_request() {
  attend();
  return std::exchange(repaint_, false);
}

void TerminalSession::set_restore_sequence(std::string_view bytes) {
  terminal_signals::set_restore_sequence(bytes);
}

}  // namespace cs
