// The terminal display's output is checked on a terminal emulator, with
// byte budgets, in the pseudo-terminal tests (tests/pty/display_budget_test.cpp).
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace cs
