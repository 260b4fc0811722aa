// The lines the program writes on standard error, and the refusal of a
// terminal it cannot use. (Where the lines go, and when, is seen on a
// pseudo-terminal: tests/pty/.)
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "app/program_messages.hpp"

namespace cs {
namespace {

TEST(TerminalRefusal, SizeAndTerm) {
  EXPECT_FALSE(terminal_refusal({24, 40}, nullptr));
  EXPECT_FALSE(terminal_refusal({25, 80}, "xterm-256color"));
  EXPECT_FALSE(terminal_refusal({25, 80}, ""));
  EXPECT_TRUE(terminal_refusal({23, 80}, "xterm"));
  EXPECT_TRUE(terminal_refusal({24, 39}, "xterm"));
  const auto dumb = terminal_refusal({25, 80}, "dumb");
  ASSERT_TRUE(dumb);
  EXPECT_EQ(dumb->find('\n'), std::string::npos);
}

TEST(SetUpFailure, EachStepIsOneLineWithTheNameAndTheReason) {
  using Step = TerminalSetupError::Step;
  const struct {
    Step step;
    int error;
    const char* says;
  } cases[] = {
      {Step::open_terminal, EACCES, "cannot open the terminal"},
      {Step::watch_signals, EMFILE, "cannot watch the terminal's signals"},
      {Step::wait_for_foreground, 0, "the terminal belongs to another job"},
      {Step::read_modes, EIO, "cannot read the terminal's modes"},
      {Step::set_modes, EIO, "cannot set the terminal's modes"},
  };
  for (const auto& c : cases) {
    const std::string line = setup_failure_line({c.step, c.error});
    EXPECT_EQ(line.rfind(std::string("complete-square: ") + c.says, 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    if (c.error != 0) {
      EXPECT_TRUE(line.ends_with(std::strerror(c.error))) << line;
    }
  }
}

}  // namespace
}  // namespace cs
