// An interactive bash on a pseudo-terminal, as a person's job-control
// shell: the program is started, stopped, continued and ended from it.
#pragma once

#include <string>
#include <string_view>

#include "pty_harness.hpp"

namespace cs::pty {

// Text of the program's own drawing: the pen it sets before it writes.
inline constexpr std::string_view program_pen = "\x1b[0;37;40m";

class JobShell {
 public:
  JobShell();

  PtyRun& terminal() { return run_; }
  // Types a command line and waits until the shell has read it.
  void command(const std::string& line);
  // Waits for the shell's next prompt after `from` bytes of output.
  bool wait_for_prompt(std::size_t from, Millis timeout = 5000ms);
  // The process group in the terminal's foreground once it is not the
  // shell's own (the job's leader); -1 on time-out.
  pid_t wait_for_foreground_job(Millis timeout = 5000ms);
  // Output since `from` contains `text`, waiting for it.
  bool wait_for_output(std::size_t from, std::string_view text, Millis timeout = 5000ms);
  // The shell's $? after the last job, by asking it.
  std::string last_status();
  std::size_t mark() const { return run_.output().size(); }

 private:
  PtyRun run_;
  pid_t shell_group_ = -1;
};

// The program's path, quoted for the shell.
std::string program_path();

}  // namespace cs::pty
