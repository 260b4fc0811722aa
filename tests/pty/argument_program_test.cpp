// The built program's answer to its arguments: the status and the lines on
// standard error under the one precedence, and a refusal on a terminal that
// shows the argument's control bytes escaped instead of sending them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_program.hpp"
#include "pty_checks.hpp"
#include "pty_harness.hpp"

namespace cs::pty {
namespace {

struct ProgramCase {
  std::vector<std::string> args;
  int status;
  std::string out_start;   // what standard output begins with
  std::string first_line;  // of standard error; empty: nothing written there
};

TEST(ArgumentProgram, StatusAndLinesFollowThePrecedence) {
  const std::vector<ProgramCase> cases = {
      {{"--help", "--worksheet", "0"}, 0, "Usage: complete-square ", ""},
      {{"--frobnicate", "--version", "-h"}, 0, "Usage: complete-square ", ""},
      {{"--version", "--frobnicate"}, 0, "complete-square ", ""},
      {{"--practice", "--seed", "1", "--seed", "2"}, 2, "", "complete-square: --seed given twice"},
      {{"--try", "--practice"}, 2, "", "complete-square: --practice cannot go with --try"},
      {{"--worksheet", "0", "--frobnicate"}, 2, "",
       "complete-square: --worksheet needs a number of problems from 1 to 100, not '0'"},
      {{"--", "--help"}, 2, "", "complete-square: nothing may follow --, not '--help'"},
      {{"--format=\x1b]0;x\a", "--worksheet", "1"}, 2, "",
       "complete-square: --format needs text or html, not '\\x1b]0;x\\x07'"},
  };
  for (const ProgramCase& c : cases) {
    const Ended ended = run_headless(c.args, "", Target::file);
    const std::string shown = testing::PrintToString(c.args);
    EXPECT_TRUE(exited_with(ended.wait_status, c.status)) << shown;
    EXPECT_EQ(ended.out.substr(0, c.out_start.size()), c.out_start) << shown;
    if (c.out_start.empty()) {
      EXPECT_EQ(ended.out, "") << shown;
    }
    if (c.first_line.empty()) {
      EXPECT_EQ(ended.err, "") << shown;
    } else {
      EXPECT_EQ(ended.err.substr(0, ended.err.find('\n')), c.first_line) << shown;
      EXPECT_NE(ended.err.find("\nUsage: complete-square "), std::string::npos) << ended.err;
    }
  }
}

// A title-setting sequence, a bell, a screen clear and an 8-bit CSI as
// arguments: the terminal gets none of their bytes and shows them escaped.
TEST(ArgumentProgram, ARefusalOnTheTerminalSendsNoControlByte) {
  struct Shown {
    std::vector<std::string> args;
    std::string row;
  };
  const std::vector<Shown> cases = {
      {{"--worksheet", "1", "--format", "\x1b]0;x\a"},
       "complete-square: --format needs text or html, not '\\x1b]0;x\\x07'"},
      {{"\x1b[2J\x1b[H"}, "complete-square: unknown argument '\\x1b[2J\\x1b[H'"},
      {{"--", "\xC2\x9B" "2J\x9B"}, "complete-square: nothing may follow --, not '\\xc2\\x9b2J\\x9b'"},
  };
  for (const Shown& c : cases) {
    Launch launch;
    launch.args = c.args;
    launch.screen_before = "leftover\r\n";
    PtyRun run(launch);
    EXPECT_TRUE(exited_with(run.wait_exit(), 2)) << c.row;
    EXPECT_EQ(run.row(1), "leftover") << run.screen_text();
    EXPECT_EQ(run.row(2), c.row) << run.screen_text();
    for (const char ch : run.output()) {
      const auto byte = static_cast<unsigned char>(ch);
      EXPECT_TRUE(byte == '\r' || byte == '\n' || (byte >= 0x20 && byte < 0x7F))
          << "byte " << static_cast<int>(byte) << " sent for " << c.row;
    }
    EXPECT_TRUE(modes_as_before(run)) << c.row;
  }
}

}  // namespace
}  // namespace cs::pty
