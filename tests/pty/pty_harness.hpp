// Runs the built program on a pseudo-terminal and reads what a person
// would see back through a terminal emulator (libvterm).
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cs::pty {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

// How the program stands to the terminal's job control.
enum class Group {
  // The program leads the terminal's session and is its foreground job;
  // its process group is orphaned (its parent is outside the session), so
  // the kernel refuses stop requests with their default action.
  session_leader,
  // As started by a job-control shell: its own process group in the
  // foreground, with a parent in the session that never takes the
  // terminal, so stop requests do stop it.
  foreground_job,
  // A process group in the background whose shell has gone: orphaned.
  orphaned_background,
};

struct Launch {
  // The program to run; the built program when empty.
  std::string program;
  Group group = Group::session_leader;
  // Resource limits (RLIMIT_*, soft and hard) for the program.
  std::vector<std::pair<int, rlim_t>> limits;
  int rows = 25;
  int cols = 80;
  std::vector<std::string> args;
  // Environment changes: a value sets the variable, none unsets it. TERM is
  // "xterm" unless set here.
  std::vector<std::pair<std::string, std::optional<std::string>>> env;
  // When set, standard input is a pipe fed with these bytes, then closed
  // (unless `stdin_stays_open`; `feed_stdin` and `close_stdin` go on).
  std::optional<std::string> stdin_bytes;
  bool stdin_stays_open = false;
  // Typed on the terminal before the program starts; they wait, through
  // the terminal's cooked input processing, until it reads them.
  std::string typed_before;
  // Signals ignored when the program starts (as nohup and shells do).
  std::vector<int> ignored_signals;
  // When set, standard output or error goes to this file instead of the
  // terminal.
  std::string stdout_path;
  std::string stderr_path;
  // Standard output as a pipe whose reading end is already closed, or not
  // open at all; either one overrides stdout_path.
  bool stdout_reader_gone = false;
  bool stdout_closed = false;
  // Standard output as a pipe filled to the brim before the program
  // starts, its reading end held by the test (`read_stdout`): the
  // program's first write to it waits until the test reads. Overrides
  // stdout_path.
  bool stdout_pipe_full = false;
  // Standard input or error not open at all.
  bool stdin_closed = false;
  bool stderr_closed = false;
  // Text already on the emulated screen when the program starts, as if
  // left by earlier commands (written to the emulator only).
  std::string screen_before;
};

struct Cursor {
  int row;  // from 1
  int col;  // from 1
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

// A file of a process in /proc ("stat", "wchan", ...); empty once the
// process is gone.
std::string proc_text(pid_t pid, const char* name);

// The state letter of a process in /proc, or 0 when there is none.
char process_state_of(pid_t pid);

// The fields of two termios settings that make up a terminal's modes.
bool same_modes(const termios& a, const termios& b);

class PtyRun {
 public:
  explicit PtyRun(const Launch& launch);
  ~PtyRun();
  PtyRun(const PtyRun&) = delete;
  PtyRun& operator=(const PtyRun&) = delete;

  // The program's process (its own process group outside the session
  // leader case).
  pid_t pid() const { return program_pid_; }
  // The terminal's modes as they were before the program started.
  const termios& modes_before() const { return modes_before_; }
  // The terminal's modes now.
  termios modes() const;

  // Sends bytes as if typed.
  void type(std::string_view bytes);
  // More bytes into the standard input pipe, and its end.
  void feed_stdin(std::string_view bytes);
  void close_stdin();
  // Reads the program's output into the emulator until `done` holds or the
  // time is up; true when it holds.
  template <class Pred>
  bool wait_until(Pred done, Millis timeout = 5000ms);
  bool wait_for_text(std::string_view text, Millis timeout = 5000ms);
  bool wait_for_row(int row, std::string_view text, Millis timeout = 5000ms);
  // Reads whatever output arrives within `time`.
  void pump(Millis time);

  // A row of the emulated screen as UTF-8, without trailing blanks.
  std::string row(int row) const;
  // Every row, each ended by a newline (for failure messages).
  std::string screen_text() const;
  bool screen_contains(std::string_view text) const;
  Cursor cursor() const;
  bool cursor_visible() const { return cursor_visible_; }
  // The colour indexes of a cell, or -1 for the emulator's default.
  std::pair<int, int> cell_colours(int row, int col) const;
  // Every byte the program sent to the terminal.
  const std::string& output() const { return output_; }

  // Writes into the emulator only, as another program on the terminal would.
  void scribble(std::string_view bytes);
  // Writes to the terminal from outside the program (as a shell would).
  void write_to_terminal(std::string_view bytes);
  // Changes the terminal's size; the kernel signals SIGWINCH.
  void resize(int rows, int cols);
  void send_signal(int sig);
  // Closes the controlling side of the pseudo-terminal.
  void close_master();

  // The wait status once the program has ended, or nothing on time-out.
  std::optional<int> wait_exit(Millis timeout = 5000ms);
  // True once the program has stopped (by a signal) within the time.
  bool wait_stopped(Millis timeout = 5000ms);
  // The state letter of the program in /proc (R, S, T, Z, ...), or 0 once
  // it is gone.
  char process_state() const;
  // The foreground process group of the terminal.
  pid_t foreground_group() const;
  // With `stdout_pipe_full`: the bytes that filled the pipe (all of them
  // `stdout_filler`), then the program's own, read until every writer has
  // closed the pipe or the time is up.
  std::string read_stdout(Millis timeout = 5000ms);
  static constexpr char stdout_filler = 'F';
  // Resource use of the ended program (valid after wait_exit).
  const rusage& usage() const { return usage_; }

 private:
  bool read_some(Millis timeout);
  static int on_settermprop(VTermProp prop, VTermValue* value, void* self);
  static void on_output(const char* bytes, size_t length, void* self);

  pid_t pid_ = -1;          // the child waited for
  pid_t program_pid_ = -1;  // the program itself
  pid_t leader_pid_ = -1;   // a session leader kept alive, or -1
  int master_ = -1;
  int slave_ = -1;
  int stdin_write_ = -1;
  int stdout_read_ = -1;
  std::string stdout_;
  int rows_, cols_;
  termios modes_before_{};
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  bool cursor_visible_ = true;
  std::string output_;
  bool ended_ = false;
  int exit_status_ = 0;
  rusage usage_{};
};

template <class Pred>
bool PtyRun::wait_until(Pred done, Millis timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    const auto left = std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now());
    if (left <= 0ms) {
      read_some(0ms);  // what has come meanwhile, even with no time left
      return done();
    }
    read_some(std::min(left, Millis(5)));
  }
}

}  // namespace cs::pty
