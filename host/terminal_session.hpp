// The controlling terminal: its size, its modes, and the signals that
// concern it.
//
// From `take_over` to `hand_back` the terminal is in raw mode: no echo, no
// line buffering, no flow control, no input or output translation. When
// keys come from the terminal its interrupt, quit and suspend keys are
// plain keys; when they come from elsewhere (a pipe) those keys keep
// raising their signals, so the terminal can still stop or end the run.
//
// Job control follows the terminal's rules. The terminal's modes are
// changed and the screen is drawn only while the process is in the
// foreground: from the background the process stops by SIGTTOU (its
// default action is in force while the session holds the terminal) and
// goes on when it is brought to the foreground. A stop request (SIGTSTP)
// is kept blocked and noticed through a signal descriptor while keys are
// awaited and before each write: the terminal is handed back, then the
// signal is let through, so the process stops by the signal's default
// action (which the kernel refuses in an orphaned process group, where
// nobody could continue it). Once the screen is done with, a stop request
// is let through as it comes (`let_stop_requests_through`), so the run
// stops wherever it stands, in a write of its transcript as well. SIGCONT
// and SIGWINCH are noticed the same way and ask for a repaint; one noticed
// at a write stops that write, so the display repaints before anything
// stale reaches the screen. Every signal
// whose default action ends the process hands the terminal back, if it is
// ours and in the foreground, and then ends the process by that signal
// (host/terminal_signals). Signals that were ignored when the program
// started stay ignored.
//
// There is one session at a time: the signal handlers know one terminal.
// The terminal's file status flags are never changed; waits use poll.
#pragma once

#include <signal.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "host/descriptor.hpp"
#include "host/terminal_link.hpp"

namespace cs {

// Gives the terminal back at once, as a signal that ends the process
// would, when a session holds it (for an end outside the normal paths,
// such as std::terminate). Async-signal-safe.
void give_back_terminal_now();

// The terminal is there but cannot be used: which step failed, and the
// system's error number (0 where there is none).
struct TerminalSetupError {
  enum class Step {
    open_terminal,
    watch_signals,
    wait_for_foreground,
    read_modes,
    set_modes,
  };
  Step step;
  int error;
};

class TerminalSession final : public TerminalLink {
 public:
  // The process's controlling terminal, or nothing when it has none.
  // Throws TerminalSetupError when there is one but it cannot be opened
  // (no descriptor left, no permission, ...), and std::logic_error while
  // another session is open.
  static std::unique_ptr<TerminalSession> open_controlling();
  ~TerminalSession() override;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // The terminal, open for reading keys.
  int fd() const { return fd_.get(); }
  // Becomes readable when a signal needs attention (stop, continue, size);
  // `attend` deals with it.
  int wake_fd() const { return signal_fd_.get(); }

  // Whether the terminal's interrupt, quit and suspend keys raise their
  // signals in raw mode; set before `take_over`.
  void keep_signal_keys(bool keep) { keep_signal_keys_ = keep; }
  // Takes the terminal: waits for the foreground (stopped by SIGTTOU),
  // sets up the signals and raw mode. Throws TerminalSetupError when the
  // terminal cannot be taken; nothing has been written then. Once taken,
  // a second call does nothing.
  void take_over() override;
  // Once after each time raw mode is set (at take-over, and again after a
  // stop or a spell in the background): how many bytes were waiting to be
  // read then. They were typed under the terminal's cooked modes, which
  // turn the CR of Enter into LF; 0 when those modes leave CR as it is.
  std::optional<std::size_t> take_cooked_input();

  // Deals with pending signals: a stop request stops the process with the
  // terminal handed back; on going on, and whenever the process is not in
  // the foreground, it waits for the foreground and takes raw mode again.
  void attend();

  TerminalSize size() override;
  void hand_back() override;
  // For the rest of the run, once the screen is done with (the terminal is
  // handed back first if it is still held): a stop request takes its
  // default action as soon as it comes, wherever the program stands, so
  // that a write of the transcript blocked on a full pipe stops too. One
  // that came already stops the process now.
  void let_stop_requests_through();
  // A signal noticed at the last look before the write refuses the batch
  // once (repaint_first); the repaint sent next is written even when
  // another signal came meanwhile, so a storm of signals cannot hold the
  // display back, and that signal's repaint stays pending
  // (`repaint_pending`) for the next operation or the key wait.
  Sent send(std::string_view bytes) override;
  bool take_repaint_request() override;
  // A repaint was asked for and not yet made.
  bool repaint_pending() const { return repaint_ && !gone_; }
  void set_restore_sequence(std::string_view bytes) override;

 private:
  TerminalSession(Descriptor fd, Descriptor signal_fd);
  void install_signals();
  void restore_signals();
  bool wait_for_foreground();
  void stop_on_request();
  bool apply_raw_mode();

  Descriptor fd_;
  Descriptor signal_fd_;
  bool keep_signal_keys_ = false;
  // Between take_over and hand_back.
  bool held_ = false;
  bool gone_ = false;
  bool repaint_ = false;
  // The last batch was refused as stale: the next is written.
  bool refused_last_ = false;
  bool signals_installed_ = false;
  // What each signal did before the session changed it, and the mask then.
  struct sigaction previous_actions_[NSIG] = {};
  bool action_changed_[NSIG] = {};
  sigset_t previous_mask_{};
  // SIGTSTP is blocked and noticed through the signal descriptor (it was
  // not ignored at start, and has not been let through since).
  bool stop_requests_noticed_ = false;
  // Whether the cooked modes found turn CR into LF.
  bool cooked_cr_is_lf_ = false;
  std::optional<std::size_t> cooked_input_;
};

}  // namespace cs
