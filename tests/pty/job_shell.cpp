/*
 * Drives an interactive bash by typing lines into its pseudo-terminal and searching the output
 * that comes back. Waits for text start at a byte offset into the accumulated output, so that
 * earlier text cannot satisfy them. The constructor sees the first prompt before it records the
 * shell's own process group, from which jobs are later told apart.
 */
#include "job_shell.hpp"

#include <unistd.h>

namespace cs::pty {
namespace {

Launch shell_launch() {
  Launch launch;
  launch.program = "/bin/bash";
  launch.args = {"--norc", "--noprofile", "-i"};
  launch.env = {{"PS1", "$ "},        {"PS2", "> "},       {"HISTFILE", std::nullopt},
                {"INPUTRC", "/dev/null"}, {"PROMPT_COMMAND", std::nullopt}};
  return launch;
}

}  // namespace

std::string program_path() { return std::string("'") + CS_PROGRAM_PATH + "'"; }

JobShell::JobShell() : run_(shell_launch()) {
  wait_for_prompt(0);
  shell_group_ = run_.foreground_group();
  // Job changes are told at once, not at the next prompt.
  command("set -b");
}

void JobShell::command(const std::string& line) {
  const std::size_t from = mark();
  run_.type(line + "\r");
  // The first newline is the echo of the Enter, so the command may still be running on return.
  wait_for_output(from, "\n");
}

bool JobShell::wait_for_output(std::size_t from, std::string_view text, Millis timeout) {
  return run_.wait_until(
      [&] { return run_.output().size() >= from && run_.output().find(text, from) != std::string::npos; },
      timeout);
}

bool JobShell::wait_for_prompt(std::size_t from, Millis timeout) {
  return wait_for_output(from, "$ ", timeout);
}

pid_t JobShell::wait_for_foreground_job(Millis timeout) {
  pid_t job = -1;
  run_.wait_until(
      [&] {
        const pid_t group = run_.foreground_group();
        if (group > 0 && group != shell_group_) job = group;
        return job > 0;
      },
      timeout);
  return job;
}

std::string JobShell::last_status() {
  const std::size_t from = mark();
  run_.type("echo \"status=$?.\"\r");
  // The answer, not the echo of the command line: digits after "status=".
  std::string status = "none";
  run_.wait_until([&] {
    const std::string& out = run_.output();
    for (std::size_t at = out.find("status=", from); at != std::string::npos;
         at = out.find("status=", at + 1)) {
      const std::size_t digits = at + 7;
      const std::size_t end = out.find('.', digits);
      // Without its dot the number may be cut short, as 12 of 127; the next call searches again.
      if (end == std::string::npos || end == digits) continue;
      // The echoed command fails here at its `$`, while "status=0." has only digits before the dot
      // and gives "0".
      if (out.find_first_not_of("0123456789", digits) != end) continue;
      status = out.substr(digits, end - digits);
      return true;
    }
    return false;
  });
  return status;
}

}  // namespace cs::pty
