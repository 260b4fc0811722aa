#include "pty_harness.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "console/cp437.hpp"
#include "host/pending_signals.hpp"
#include "console/utf8.hpp"

namespace cs::pty {
namespace {

int colour_index(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return -1;
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return -2;
}

// Reads a process id from a pipe written by a child.
pid_t read_pid(int fd) {
  pid_t pid = -1;
  std::size_t got = 0;
  auto* bytes = reinterpret_cast<char*>(&pid);
  while (got < sizeof pid) {
    const ssize_t n = ::read(fd, bytes + got, sizeof pid - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    got += static_cast<std::size_t>(n);
  }
  return pid;
}

void write_pid(int fd, pid_t pid) { [[maybe_unused]] ssize_t n = ::write(fd, &pid, sizeof pid); }

// Ends like the waited-for child did: the same exit status or signal.
[[noreturn]] void end_like(int status) {
  if (WIFSIGNALED(status)) {
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    ::signal(WTERMSIG(status), SIG_DFL);
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_UNBLOCK, &all, nullptr);
    ::raise(WTERMSIG(status));
  }
  ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
}

}  // namespace

std::string proc_text(pid_t pid, const char* name) {
  // Plain reads: the process may end while its file is read.
  const std::string path = "/proc/" + std::to_string(pid) + "/" + name;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return text;
}

char process_state_of(pid_t pid) {
  const std::string all = proc_text(pid, "stat");
  const std::size_t close = all.rfind(')');
  if (close == std::string::npos || close + 2 >= all.size()) return 0;
  return all[close + 2];
}

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

PtyRun::PtyRun(const Launch& launch) : rows_(launch.rows), cols_(launch.cols) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows_);
  ws.ws_col = static_cast<unsigned short>(cols_);
  if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) {
    throw std::runtime_error("openpty failed");
  }
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::tcgetattr(slave_, &modes_before_);

  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &PtyRun::on_output, this);
  screen_ = vterm_obtain_screen(vt_);
  static VTermScreenCallbacks callbacks{};
  callbacks.settermprop = &PtyRun::on_settermprop;
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_reset(screen_, 1);
  if (!launch.screen_before.empty()) scribble(launch.screen_before);
  if (!launch.typed_before.empty()) {
    [[maybe_unused]] ssize_t n =
        ::write(master_, launch.typed_before.data(), launch.typed_before.size());
    // The line discipline takes typed bytes in a moment of its own: wait
    // until they are there to be read (a whole line, in cooked mode).
    pollfd p{slave_, POLLIN, 0};
    ::poll(&p, 1, 2000);
  }

  // Everything the child needs is prepared before the fork.
  std::vector<std::string> args{CS_PROGRAM_PATH};
  args.insert(args.end(), launch.args.begin(), launch.args.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int in_pipe[2] = {-1, -1};
  if (launch.stdin_bytes && ::pipe(in_pipe) != 0) throw std::runtime_error("pipe failed");
  int out_fd = -1, err_fd = -1;
  if (!launch.stdout_path.empty()) {
    out_fd = ::open(launch.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  if (!launch.stderr_path.empty()) {
    err_fd = ::open(launch.stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  if (launch.stdout_pipe_full) {
    int out_pipe[2];
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // Non-blocking only while it is filled: the flag belongs to the open
    // pipe, which the program shares.
    const int flags = ::fcntl(out_pipe[1], F_GETFL);
    ::fcntl(out_pipe[1], F_SETFL, flags | O_NONBLOCK);
    const std::string block(4096, stdout_filler);
    while (::write(out_pipe[1], block.data(), block.size()) > 0) {
    }
    ::fcntl(out_pipe[1], F_SETFL, flags);
    ::fcntl(out_pipe[0], F_SETFL, ::fcntl(out_pipe[0], F_GETFL) | O_NONBLOCK);
    if (out_fd >= 0) ::close(out_fd);
    out_fd = out_pipe[1];
    stdout_read_ = out_pipe[0];
  }
  if (launch.stdout_reader_gone) {
    int out_pipe[2];
    if (::pipe(out_pipe) != 0) throw std::runtime_error("pipe failed");
    ::close(out_pipe[0]);
    if (out_fd >= 0) ::close(out_fd);
    out_fd = out_pipe[1];
  }

  if (launch.group == Group::orphaned_background) {
    // The program's parent goes away, and it comes to this process, which
    // lies outside the terminal's session.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  }
  int report[2] = {-1, -1};
  if (launch.group != Group::session_leader && ::pipe(report) != 0) {
    throw std::runtime_error("pipe failed");
  }
  std::string program = launch.program.empty() ? std::string(CS_PROGRAM_PATH) : launch.program;
  argv[0] = program.data();

  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::setsid();
    ::ioctl(slave_, TIOCSCTTY, 0);
    ::dup2(in_pipe[0] >= 0 ? in_pipe[0] : slave_, 0);
    ::dup2(out_fd >= 0 ? out_fd : slave_, 1);
    ::dup2(err_fd >= 0 ? err_fd : slave_, 2);
    for (int fd : {slave_, in_pipe[0], in_pipe[1], out_fd, err_fd, report[0], stdout_read_}) {
      if (fd > 2) ::close(fd);
    }
    if (launch.stdout_closed) ::close(1);
    if (launch.stdin_closed) ::close(0);
    if (launch.stderr_closed) ::close(2);
    for (int sig : launch.ignored_signals) ::signal(sig, SIG_IGN);
    ::setenv("TERM", "xterm", 1);
    for (const auto& [name, value] : launch.env) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    auto exec_program = [&] {
      // Only standard input, output and error: descriptors inherited from
      // whatever runs the tests would change what the program can open.
      for (int fd = 3; fd < 1024; ++fd) ::close(fd);
      for (const auto& [resource, limit] : launch.limits) {
        const rlimit both{limit, limit};
        ::setrlimit(resource, &both);
      }
      ::execv(argv[0], argv.data());
      ::_exit(127);
    };
    if (launch.group == Group::session_leader) exec_program();
    if (launch.group == Group::foreground_job) {
      const pid_t job = ::fork();
      if (job == 0) {
        ::setpgid(0, 0);
        sigset_t ttou, old;
        sigemptyset(&ttou);
        sigaddset(&ttou, SIGTTOU);
        ::sigprocmask(SIG_BLOCK, &ttou, &old);
        const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
        ::tcsetpgrp(tty, ::getpgrp());
        ::close(tty);
        ::sigprocmask(SIG_SETMASK, &old, nullptr);
        exec_program();
      }
      ::setpgid(job, job);
      write_pid(report[1], job);
      ::close(report[1]);
      int status = 0;
      while (::waitpid(job, &status, 0) < 0 && errno == EINTR) {
      }
      end_like(status);
    }
    // orphaned_background: the session leader stays (so the terminal keeps
    // its session); a middle process starts the program's group and goes.
    const pid_t middle = ::fork();
    if (middle == 0) {
      const pid_t parent = ::getpid();
      const pid_t job = ::fork();
      if (job == 0) {
        ::setpgid(0, 0);
        write_pid(report[1], ::getpid());
        // Wait until the middle process has gone and the group is orphaned.
        while (::getppid() == parent) ::usleep(1000);
        exec_program();
      }
      ::_exit(0);
    }
    ::close(report[1]);
    ::waitpid(middle, nullptr, 0);
    for (;;) ::pause();
  }
  for (int fd : {in_pipe[0], out_fd, err_fd, report[1]}) {
    if (fd >= 0) ::close(fd);
  }
  program_pid_ = pid_;
  if (report[0] >= 0) {
    program_pid_ = read_pid(report[0]);
    ::close(report[0]);
    if (launch.group == Group::orphaned_background) {
      leader_pid_ = pid_;
      pid_ = program_pid_;
    }
  }
  if (in_pipe[1] >= 0) {
    stdin_write_ = in_pipe[1];
    ::fcntl(stdin_write_, F_SETFD, FD_CLOEXEC);
    feed_stdin(*launch.stdin_bytes);
    if (!launch.stdin_stays_open) close_stdin();
  }
}

void PtyRun::feed_stdin(std::string_view bytes) {
  // A program that has gone already (it could not even be loaded) leaves a
  // pipe without a reader: that write fails with EPIPE, and the SIGPIPE it
  // raises is taken here, blocked, rather than ending the tests.
  sigset_t pipe_signal, old_mask;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  bool broken = false;
  while (stdin_write_ >= 0 && !bytes.empty()) {
    const ssize_t n = ::write(stdin_write_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EPIPE) broken = true;
    if (n <= 0) break;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (broken && sigismember(&old_mask, SIGPIPE) == 0) {
    cs::take_pending_signals(pipe_signal);
  }
  ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
}

void PtyRun::close_stdin() {
  if (stdin_write_ >= 0) ::close(stdin_write_);
  stdin_write_ = -1;
}

PtyRun::~PtyRun() {
  if (pid_ > 0 && !ended_) {
    if (program_pid_ > 0) ::kill(program_pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (leader_pid_ > 0) {
    ::kill(leader_pid_, SIGKILL);
    ::waitpid(leader_pid_, nullptr, 0);
  }
  close_stdin();
  if (stdout_read_ >= 0) ::close(stdout_read_);
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
  vterm_free(vt_);
}

termios PtyRun::modes() const {
  termios now{};
  ::tcgetattr(slave_ >= 0 ? slave_ : master_, &now);
  return now;
}

int PtyRun::on_settermprop(VTermProp prop, VTermValue* value, void* self) {
  if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<PtyRun*>(self)->cursor_visible_ = value->boolean;
  return 1;
}

void PtyRun::on_output(const char* bytes, size_t length, void* self) {
  // Answers of the emulator (to status queries) go back to the program.
  // A program that reads nothing must not hold the test: the answer waits
  // at most a second for room.
  auto* run = static_cast<PtyRun*>(self);
  if (run->master_ < 0) return;
  pollfd p{run->master_, POLLOUT, 0};
  if (::poll(&p, 1, 1000) == 1 && (p.revents & POLLOUT) != 0) {
    [[maybe_unused]] ssize_t n = ::write(run->master_, bytes, length);
  }
}

void PtyRun::type(std::string_view bytes) {
  // The master does not block while typing: when the program's input is
  // full, its output is read until there is room again, so a long paste
  // never leaves both sides waiting for each other. Typing gives up when
  // the program takes nothing for five seconds (it has ended or hangs).
  const int flags = ::fcntl(master_, F_GETFL);
  ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
  auto last_progress = std::chrono::steady_clock::now();
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      if (std::chrono::steady_clock::now() - last_progress > 5s) break;
      pollfd p{master_, POLLIN | POLLOUT, 0};
      if (::poll(&p, 1, 10) > 0 && (p.revents & POLLIN)) read_some(0ms);
      continue;
    }
    if (n <= 0) break;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    last_progress = std::chrono::steady_clock::now();
    read_some(0ms);  // keep the program's output flowing while typing
  }
  ::fcntl(master_, F_SETFL, flags);
}

bool PtyRun::read_some(Millis timeout) {
  // A negative time would make poll wait for ever.
  if (timeout < 0ms) timeout = 0ms;
  if (master_ < 0) {
    if (timeout > 0ms) ::usleep(static_cast<useconds_t>(timeout.count() * 1000));
    return false;
  }
  pollfd p{master_, POLLIN, 0};
  if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return false;
  char buf[65536];
  const ssize_t n = ::read(master_, buf, sizeof buf);
  if (n <= 0) {
    if (timeout > 0ms) ::usleep(static_cast<useconds_t>(timeout.count() * 1000));
    return false;
  }
  output_.append(buf, static_cast<std::size_t>(n));
  vterm_input_write(vt_, buf, static_cast<std::size_t>(n));
  return true;
}

void PtyRun::pump(Millis time) {
  const auto deadline = std::chrono::steady_clock::now() + time;
  for (;;) {
    // The time left is taken once: looked at twice, it could pass the
    // deadline in between and come out negative.
    const auto left = std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now());
    if (left <= 0ms) return;
    read_some(left);
  }
}

bool PtyRun::wait_for_text(std::string_view text, Millis timeout) {
  return wait_until([&] { return screen_contains(text); }, timeout);
}

bool PtyRun::wait_for_row(int r, std::string_view text, Millis timeout) {
  return wait_until([&] { return row(r) == text; }, timeout);
}

std::string PtyRun::row(int r) const {
  std::string text;
  std::size_t kept = 0;
  for (int col = 0; col < cols_; ++col) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{r - 1, col}, &cell);
    const uint32_t cp = cell.chars[0] == 0 ? ' ' : cell.chars[0];
    const cs::Utf8Glyph glyph = cs::encode_utf8(cp);
    text.append(glyph.bytes, glyph.length);
    if (cp != ' ') kept = text.size();
  }
  text.resize(kept);
  return text;
}

std::string PtyRun::screen_text() const {
  std::string all;
  for (int r = 1; r <= rows_; ++r) all += row(r) + "\n";
  return all;
}

bool PtyRun::screen_contains(std::string_view text) const {
  for (int r = 1; r <= rows_; ++r) {
    if (row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

Cursor PtyRun::cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return {pos.row + 1, pos.col + 1};
}

std::pair<int, int> PtyRun::cell_colours(int r, int col) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{r - 1, col - 1}, &cell);
  return {colour_index(cell.fg, true), colour_index(cell.bg, false)};
}

void PtyRun::scribble(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

void PtyRun::write_to_terminal(std::string_view bytes) {
  [[maybe_unused]] ssize_t n = ::write(slave_, bytes.data(), bytes.size());
  pump(50ms);
}

void PtyRun::resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vt_, rows, cols);
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  ::ioctl(master_, TIOCSWINSZ, &ws);
}

void PtyRun::send_signal(int sig) {
  if (program_pid_ > 0) ::kill(program_pid_, sig);  // never a group or every process
}

char PtyRun::process_state() const { return process_state_of(program_pid_); }

pid_t PtyRun::foreground_group() const { return ::tcgetpgrp(master_); }

void PtyRun::close_master() {
  ::close(master_);
  master_ = -1;
  ::close(slave_);
  slave_ = -1;
}

std::optional<int> PtyRun::wait_exit(Millis timeout) {
  const bool was_ended = ended_;
  const bool ended = wait_until(
      [&] {
        if (!ended_ && ::wait4(pid_, &exit_status_, WNOHANG, &usage_) == pid_) ended_ = true;
        return ended_;
      },
      timeout);
  if (!ended) return std::nullopt;
  if (!was_ended) pump(20ms);  // the last output may still be on its way
  return exit_status_;
}

std::string PtyRun::read_stdout(Millis timeout) {
  if (stdout_read_ < 0) return {};
  wait_until(
      [&] {
        char buffer[65536];
        for (;;) {
          const ssize_t n = ::read(stdout_read_, buffer, sizeof buffer);
          if (n <= 0) return n == 0;  // closed by every writer, or nothing yet
          stdout_.append(buffer, static_cast<std::size_t>(n));
        }
      },
      timeout);
  return stdout_;
}

bool PtyRun::wait_stopped(Millis timeout) {
  return wait_until([&] { return process_state() == 'T'; }, timeout);
}

}  // namespace cs::pty
