// The controlling terminal: its size, its modes, and the signals that
// concern it.
//
// From `take_over` to `hand_back` the terminal is in raw mode: no echo, no
// line buffering, no signals or flow control from keys, no input or output
// translation. Signal handlers keep the terminal usable whatever happens:
// SIGINT, SIGTERM, SIGHUP and SIGQUIT hand the terminal back and end the
// process by that signal; SIGTSTP hands it back before the process stops,
// SIGCONT takes it again; SIGCONT and SIGWINCH ask for a repaint, which the
// program carries out at its next output or while it waits for a key.
//
// The terminal's file status flags are never changed; waits use poll.
#pragma once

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
  // The cursor position a signal handler leaves the terminal at when it
  // hands the terminal back.
  virtual void set_restore_cursor(int row, int col) = 0;
};

class TerminalSession final : public TerminalLink {
 public:
  // The process's controlling terminal, or nothing when it has none. Only
  // one session exists at a time.
  static std::unique_ptr<TerminalSession> open_controlling();
  ~TerminalSession() override;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // The terminal, open for reading keys.
  int fd() const { return fd_; }
  // Becomes readable when a signal asked for a repaint; `drain_wake`
  // empties it.
  int wake_fd() const { return wake_read_; }
  void drain_wake();

  TerminalSize size() override;
  void take_over() override;
  void hand_back() override;
  bool write_all(std::string_view bytes) override;
  bool take_repaint_request() override;
  void set_restore_cursor(int row, int col) override;

 private:
  TerminalSession(int fd, int wake_read, int wake_write);

  int fd_;
  int wake_read_;
  int wake_write_;
  bool gone_ = false;
  bool handlers_installed_ = false;
  int restore_row_ = 0;
  int restore_col_ = 0;
};

}  // namespace cs
