// Everything here is async-signal-safe.
#include "host/terminal_signals.hpp"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "host/system_call.hpp"

namespace cs::terminal_signals {
namespace {

struct Shared {
  std::atomic<int> tty{-1};
  // Written by the program's flow only while `raw` is clear, read by a
  // handler only while it is set.
  termios found{};
  termios raw_modes{};
  std::atomic<bool> raw{false};
  char restore[2][64] = {};
  std::size_t restore_length[2] = {};
  std::atomic<int> restore_slot{0};
};
Shared shared;

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "atomics that a signal handler may touch");

}  // namespace

void set_terminal(int tty) { shared.tty.store(tty, std::memory_order_seq_cst); }

void set_modes(const termios& found, const termios& raw) {
  shared.found = found;
  shared.raw_modes = raw;
}

const termios& raw_modes() { return shared.raw_modes; }

// Sequentially consistent: the modes written before the mark are seen by a
// handler that sees the mark.
void mark_raw(bool raw) { shared.raw.store(raw, std::memory_order_seq_cst); }
bool raw_now() { return shared.raw.load(std::memory_order_seq_cst); }

void set_restore_sequence(std::string_view bytes) {
  const int next = 1 - shared.restore_slot.load(std::memory_order_seq_cst);
  const std::size_t n = bytes.size() < sizeof shared.restore[next] ? bytes.size()
                                                                  : sizeof shared.restore[next];
  std::memcpy(shared.restore[next], bytes.data(), n);
  shared.restore_length[next] = n;
  shared.restore_slot.store(next, std::memory_order_seq_cst);
}

void give_back_terminal(bool sequence) {
  const int saved_errno = errno;
  const int tty = shared.tty.load(std::memory_order_seq_cst);
  if (tty >= 0 && shared.raw.load(std::memory_order_seq_cst) && ::tcgetpgrp(tty) == ::getpgrp()) {
    if (sequence) {
      const int slot = shared.restore_slot.load(std::memory_order_seq_cst);
      pollfd out{tty, POLLOUT, 0};
      if (::poll(&out, 1, 100) == 1 && (out.revents & POLLOUT) != 0) {
        // A short or failed write leaves the display as it is; the modes
        // matter more and follow in any case.
        const ssize_t n = ::write(tty, shared.restore[slot], shared.restore_length[slot]);
        static_cast<void>(n);
      }
    }
    // A failure leaves a terminal that cannot be set, and there is nothing
    // more to do.
    static_cast<void>(retry_interrupted([&] { return ::tcsetattr(tty, TCSANOW, &shared.found); }));
    shared.raw.store(false, std::memory_order_seq_cst);
  }
  errno = saved_errno;
}

void on_ending_signal(int sig) {
  give_back_terminal(true);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  // Should either call fail, the end below is the one left.
  if (::sigaction(sig, &action, nullptr) == 0 && ::sigprocmask(SIG_UNBLOCK, &only, nullptr) == 0) {
    ::raise(sig);
  }
  ::_exit(128 + sig);  // reached only when the default action did not end the process
}

}  // namespace cs::terminal_signals
