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
// nobody could continue it). SIGCONT and SIGWINCH are noticed the same way
// and ask for a repaint. Every signal whose default action ends the
// process hands the terminal back, if it is ours and in the foreground, and
// then ends the process by that signal. Signals that were ignored when the
// program started stay ignored.
//
// The terminal's file status flags are never changed; waits use poll.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cs {

struct TerminalSize {
  int rows = 24;
  int cols = 80;
};

// The one-line reason why the terminal cannot hold the screen (smaller than
// 40 columns or 24 rows, or declared unable to address the cursor by
// TERM=dumb), or nothing when it can. An unset or empty TERM is taken as an
// ANSI terminal.
std::optional<std::string> terminal_refusal(TerminalSize size, const char* term);

// Gives the terminal back at once, as a signal that ends the process
// would, when a session holds it (for an end outside the normal paths,
// such as std::terminate). Async-signal-safe.
void give_back_terminal_now();

// The terminal is there but cannot be used: the one line that says why.
struct TerminalSetupError {
  std::string message;
};

// What the terminal display needs from a terminal; a test supplies its own.
class TerminalLink {
 public:
  virtual ~TerminalLink() = default;
  // The terminal's current size; 24 by 80 when it does not say.
  virtual TerminalSize size() = 0;
  // Raw mode from here on; the modes found are kept for `hand_back`.
  virtual void take_over() = 0;
  // The terminal's modes exactly as found by `take_over`.
  virtual void hand_back() = 0;
  // Sends bytes with one write where the terminal takes them all at once.
  // False when the terminal has gone away (hang-up, I/O error).
  virtual bool write_all(std::string_view bytes) = 0;
  // True once after a signal asked for the screen to be repainted.
  virtual bool take_repaint_request() = 0;
  // The cursor position the terminal is left at when a signal makes the
  // program hand it back.
  virtual void set_restore_cursor(int row, int col) = 0;
};

class TerminalSession final : public TerminalLink {
 public:
  // The process's controlling terminal, or nothing when it has none.
  // Throws TerminalSetupError when there is one but it cannot be opened
  // (no descriptor left, no permission, ...).
  static std::unique_ptr<TerminalSession> open_controlling();
  ~TerminalSession() override;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // The terminal, open for reading keys.
  int fd() const { return fd_; }
  // Becomes readable when a signal needs attention (stop, continue, size);
  // `attend` deals with it.
  int wake_fd() const { return signal_fd_; }

  // Whether the terminal's interrupt, quit and suspend keys raise their
  // signals in raw mode; set before `take_over`.
  void keep_signal_keys(bool keep) { keep_signal_keys_ = keep; }
  // Takes the terminal: waits for the foreground (stopped by SIGTTOU),
  // sets up the signals and raw mode. Throws TerminalSetupError when the
  // terminal cannot be taken; nothing has been written then. Once taken,
  // a second call does nothing.
  void take_over() override;
  // The number of bytes that were waiting to be read when the terminal was
  // taken: typed ahead, through the terminal's cooked input processing.
  std::size_t typed_ahead() const { return typed_ahead_; }
  // True when an LF among the typed-ahead bytes came from an Enter (the
  // terminal turned CR into LF).
  bool typed_ahead_enter_is_lf() const { return typed_ahead_enter_is_lf_; }

  // Deals with pending signals: a stop request stops the process with the
  // terminal handed back; on going on, and whenever the process is not in
  // the foreground, it waits for the foreground and takes raw mode again.
  void attend();

  TerminalSize size() override;
  void hand_back() override;
  bool write_all(std::string_view bytes) override;
  bool take_repaint_request() override;
  void set_restore_cursor(int row, int col) override;

 private:
  TerminalSession(int fd, int signal_fd);
  void install_signals();
  void restore_signals();
  bool wait_for_foreground();
  void stop_on_request();
  bool apply_raw_mode();

  int fd_;
  int signal_fd_;
  bool keep_signal_keys_ = false;
  // Between take_over and hand_back.
  bool held_ = false;
  bool gone_ = false;
  bool repaint_ = false;
  bool signals_installed_ = false;
  std::size_t typed_ahead_ = 0;
  bool typed_ahead_enter_is_lf_ = false;
  int restore_row_ = 0;
  int restore_col_ = 0;
};

}  // namespace cs
