// The program under an interactive job-control shell: stopped from
// outside, sent to the background, brought back, ended while stopped or in
// the background, and started in the background. It never draws or
// changes the terminal's modes from the background, and every ending
// signal ends it wherever it stands.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "job_shell.hpp"
#include "pty_checks.hpp"
#include "pty_harness.hpp"

namespace cs::pty {
namespace {

bool gone(pid_t pid) {
  const char state = process_state_of(pid);
  return state == 0 || state == 'Z';
}

// Stopped inside a terminal call (tcsetattr), as a job that tried to
// change the terminal from the background is: SIGTTOU's stop. (The shell's
// own report of the stop is not waited for: its timing is the shell's.)
bool stopped_by_terminal(pid_t pid) {
  if (process_state_of(pid) != 'T') return false;
  const std::string call = proc_text(pid, "syscall");
  // Where the system does not show a process's system call, the stop alone.
  if (call.empty()) return true;
  return std::strtol(call.c_str(), nullptr, 10) == SYS_ioctl;
}

bool drew_since(const PtyRun& run, std::size_t from) {
  return run.output().find(program_pen, from) != std::string::npos;
}

// A named pipe for the program's keys, written by the test once the shell
// has opened it for the program.
class KeyFifo {
 public:
  KeyFifo() : path_(testing::TempDir() + "keys-" + std::to_string(::getpid())) {
    ::unlink(path_.c_str());
    EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  }
  ~KeyFifo() {
    close();
    ::unlink(path_.c_str());
  }
  const std::string& path() const { return path_; }
  bool open_for_writing(PtyRun& run) {
    return run.wait_until([&] {
      fd_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      return fd_ >= 0;
    });
  }
  void write(const std::string& bytes) {
    ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

// Starts the program in the foreground and stops it from outside.
pid_t start_and_stop(JobShell& shell, const std::string& command_line) {
  PtyRun& run = shell.terminal();
  shell.command(command_line);
  const pid_t job = shell.wait_for_foreground_job();
  EXPECT_GT(job, 0) << run.screen_text();
  EXPECT_TRUE(run.wait_for_text("Enter a:")) << run.screen_text();
  ::kill(-job, SIGTSTP);
  EXPECT_TRUE(run.wait_until([&] { return process_state_of(job) == 'T'; })) << run.screen_text();
  return job;
}

TEST(JobControl, EndedWhileStopped) {
  JobShell shell;
  PtyRun& run = shell.terminal();
  const pid_t job = start_and_stop(shell, program_path());
  const std::size_t from = shell.mark();
  shell.command("kill %1");
  EXPECT_TRUE(run.wait_until([&] { return gone(job); })) << "state " << process_state_of(job);
  EXPECT_FALSE(drew_since(run, from)) << "nothing drawn from the background";
}

TEST(JobControl, SentToTheBackgroundItStopsInsteadOfDrawingAndEndsByKill) {
  JobShell shell;
  PtyRun& run = shell.terminal();
  const pid_t job = start_and_stop(shell, program_path());
  const std::size_t from = shell.mark();
  shell.command("bg");
  // The continue asks for a repaint; from the background that stops it.
  EXPECT_TRUE(run.wait_until([&] { return stopped_by_terminal(job); })) << run.screen_text();
  EXPECT_FALSE(drew_since(run, from)) << "the repaint stayed off the shell's screen";
  shell.command("kill %1");
  EXPECT_TRUE(run.wait_until([&] { return gone(job); })) << "state " << process_state_of(job);
}

TEST(JobControl, BackThroughTheForegroundTheRunGoesOn) {
  JobShell shell;
  PtyRun& run = shell.terminal();
  const pid_t job = start_and_stop(shell, program_path());
  shell.command("bg");
  ASSERT_TRUE(run.wait_until([&] { return stopped_by_terminal(job); })) << run.screen_text();
  shell.command("fg");
  ASSERT_TRUE(run.wait_until([&] {
    return run.row(3) == "Enter a:" && run.cursor() == Cursor{3, 11} && run.cursor_visible();
  })) << run.screen_text();
  EXPECT_EQ(run.row(1), "Complete the square") << "repainted";
  run.type("1\r6\r5\r");
  ASSERT_TRUE(run.wait_for_text("DONE")) << run.screen_text();
  EXPECT_EQ(shell.last_status(), "0");
}

// The rest of the line typed in the same write as `fg` reaches the
// program through the terminal's cooked modes, before it has set raw mode
// again: its Enter, turned into LF, still ends the line.
TEST(JobControl, KeysTypedBehindFgKeepTheirMeaning) {
  JobShell shell;
  PtyRun& run = shell.terminal();
  start_and_stop(shell, program_path());
  run.type("fg\r2\r6\r");
  ASSERT_TRUE(run.wait_until([&] {
    return run.row(5) == "Enter c:" && run.cursor() == Cursor{5, 11} && run.cursor_visible();
  })) << run.screen_text();
  EXPECT_EQ(run.row(3), "Enter a:  2");
  EXPECT_EQ(run.row(4), "Enter b:  6");
  run.type("5\r");
  ASSERT_TRUE(run.wait_for_text("DONE")) << run.screen_text();
  EXPECT_EQ(shell.last_status(), "0");
}

TEST(JobControl, PipedKeysAfterBgWaitForTheForegroundAndTheRunEnds) {
  KeyFifo keys;
  JobShell shell;
  PtyRun& run = shell.terminal();
  shell.command(program_path() + " < " + keys.path());
  ASSERT_TRUE(keys.open_for_writing(run));
  const pid_t job = shell.wait_for_foreground_job();
  ASSERT_TRUE(run.wait_for_text("Enter a:")) << run.screen_text();
  ::kill(-job, SIGTSTP);
  ASSERT_TRUE(run.wait_until([&] { return process_state_of(job) == 'T'; })) << run.screen_text();
  const std::size_t from = shell.mark();
  shell.command("bg");
  keys.write("1\n6\n5\n");
  keys.close();
  EXPECT_TRUE(run.wait_until([&] { return stopped_by_terminal(job); })) << run.screen_text();
  EXPECT_FALSE(drew_since(run, from)) << "nothing of the run drawn on the shell's screen";
  shell.command("fg");
  ASSERT_TRUE(run.wait_for_text("DONE")) << run.screen_text();
  EXPECT_EQ(shell.last_status(), "0");
  EXPECT_TRUE(gone(job));
}

// Started in the background (also with SIGTTOU ignored, which would let a
// terminal change through): it stops before drawing anything, and runs
// when brought to the foreground.
TEST(JobControl, StartedInTheBackgroundItWaitsForTheForeground) {
  for (const std::string& line :
       {program_path() + " &", "(trap '' TTOU; exec " + program_path() + ") &"}) {
    JobShell shell;
    PtyRun& run = shell.terminal();
    const std::size_t from = shell.mark();
    shell.command(line);
    // The shell names the job's process: "[1] 1234".
    ASSERT_TRUE(shell.wait_for_output(from, "[1] ")) << run.screen_text();
    ASSERT_TRUE(run.wait_until([&] {
      const std::size_t at = run.output().find("[1] ", from) + 4;
      return run.output().find_first_not_of("0123456789", at) != at &&
             run.output().find_first_not_of("0123456789", at) != std::string::npos;
    }));
    const std::size_t at = run.output().find("[1] ", from) + 4;
    const pid_t job = std::stoi(run.output().substr(at));
    EXPECT_TRUE(run.wait_until([&] { return stopped_by_terminal(job); })) << line << "\n"
                                                                         << run.screen_text();
    EXPECT_FALSE(drew_since(run, from)) << line;
    shell.command("fg");
    ASSERT_TRUE(run.wait_for_row(3, "Enter a:")) << line << "\n" << run.screen_text();
    run.type("1\r6\r5\r");
    ASSERT_TRUE(run.wait_for_text("DONE")) << line << "\n" << run.screen_text();
    EXPECT_EQ(shell.last_status(), "0") << line;
  }
}

// A background start whose shell goes away leaves an orphaned process
// group, which no one can bring to the foreground: one line, status 1,
// nothing drawn, modes untouched.
TEST(JobControl, OrphanedBackgroundStartIsASetUpFailure) {
  Launch launch;
  launch.group = Group::orphaned_background;
  launch.stderr_path = testing::TempDir() + "orphan-err-" + std::to_string(::getpid());
  PtyRun run(launch);
  EXPECT_TRUE(exited_with(run.wait_exit(), 1));
  EXPECT_EQ(run.output().find(program_pen), std::string::npos) << "nothing drawn";
  EXPECT_TRUE(modes_as_before(run));
  std::FILE* err = std::fopen(launch.stderr_path.c_str(), "r");
  ASSERT_NE(err, nullptr);
  char line[512] = {};
  ASSERT_NE(std::fgets(line, sizeof line, err), nullptr);
  EXPECT_EQ(std::string(line).rfind("complete-square: ", 0), 0u) << line;
  EXPECT_EQ(std::fgetc(err), EOF) << "one line";
  std::fclose(err);
}

}  // namespace
}  // namespace cs::pty
