// The try flow in a real terminal at 80 and 40 columns: with the answers
// typed, the screen at the end shows the last rows of the golden
// transcript, and the terminal is left as it was found.
#include <gtest/gtest.h>

#include <csignal>

#include <string>
#include <vector>

#include "pty_checks.hpp"
#include "pty_harness.hpp"
#include "support/try_cases.hpp"
#include "test_texts.hpp"

namespace cs::pty {
namespace {

std::string typed_on_terminal(std::string typed) {
  for (char& ch : typed) {
    if (ch == '\n') ch = '\r';
  }
  return typed;
}

TEST(TryOnScreen, TheScreenShowsTheEndOfTheGoldenTranscript) {
  for (const char* name : {"a2_all_right", "wrong_moves", "three_wrong", "fractions_all_right"}) {
    const cs::golden::TryCase* c = nullptr;
    for (const auto& each : cs::golden::try_cases()) {
      if (std::string(each.name) == name) c = &each;
    }
    ASSERT_NE(c, nullptr) << name;
    for (const int cols : {80, 40}) {
      Launch launch;
      launch.cols = cols;
      launch.args = {"--try"};
      PtyRun run(launch);
      ASSERT_TRUE(run.wait_for_text("Enter a:")) << run.screen_text();
      run.type(typed_on_terminal(c->typed));
      ASSERT_TRUE(exited_with(run.wait_exit(), 0)) << name << " " << cols << "\n"
                                                   << run.screen_text();
      run.pump(50ms);
      const std::vector<std::string> golden = lines_of(cs::golden::read_try_golden(*c, cols));
      ASSERT_GE(golden.size(), 23u) << name;
      // The transcript's last 23 rows above the row the cursor ends on.
      for (int row = 1; row <= 23; ++row) {
        EXPECT_EQ(run.row(row), golden[golden.size() - 23 + static_cast<std::size_t>(row - 1)])
            << name << " at " << cols << ", row " << row;
      }
      EXPECT_EQ(run.row(24), "") << name;
      EXPECT_EQ(run.cursor(), (Cursor{24, 1})) << name;
      EXPECT_TRUE(modes_as_before(run)) << name;
    }
  }
}

// At a prompt of the try flow the line editor is the usual one: Backspace
// and Esc edit the answer before Enter, and the prompt waits with the
// cursor after it.
TEST(TryOnScreen, AnswersAreEditedAsCoefficientsAre) {
  Launch launch;
  launch.args = {"--try"};
  PtyRun run(launch);
  ASSERT_TRUE(run.wait_for_text("Enter a:")) << run.screen_text();
  run.type("1\r6\r5\r");
  ASSERT_TRUE(run.wait_for_text("What number do you add and subtract?")) << run.screen_text();
  // The prompt's last blank and the cursor may come in a later write.
  EXPECT_TRUE(
      run.wait_until([&] { return run.cursor() == Cursor{11, 38} && run.cursor_visible(); }))
      << run.cursor().row << "," << run.cursor().col;
  run.type("7\x7f" "9\r");
  ASSERT_TRUE(run.wait_for_text("Right.")) << run.screen_text();
  EXPECT_EQ(run.row(11), "What number do you add and subtract? 9");
  ASSERT_TRUE(run.wait_for_text("The term outside =")) << run.screen_text();
  // Esc alone (no byte within the Esc delay after it) erases the line.
  run.type("12\x1b");
  run.pump(150ms);
  run.type("-9\r");
  ASSERT_TRUE(run.wait_for_text("Move -9 outside the parentheses:")) << run.screen_text();
  EXPECT_EQ(run.row(18), "The term outside = -9") << run.screen_text();
  run.type("-4\r(x + 3)^2 - 4\r");
  ASSERT_TRUE(exited_with(run.wait_exit(), 0)) << run.screen_text();
  run.pump(50ms);
  EXPECT_TRUE(run.screen_contains("Right first time: 4 of 4 steps")) << run.screen_text();
}

// At a prompt of the try flow the signals end the run as at the
// coefficient prompts: the terminal comes back as it was found, the screen
// keeps its contents. Ctrl-C typed is a key of the answer, as in any line.
TEST(TryOnScreen, SignalsAtAStepPromptEndAsInTheWorkedRun) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    Launch launch;
    launch.args = {"--try"};
    PtyRun run(launch);
    ASSERT_TRUE(run.wait_for_text("Enter a:")) << run.screen_text();
    run.type("1\r6\r5\r\x03");
    ASSERT_TRUE(run.wait_until([&] { return run.cursor() == Cursor{11, 39}; }))
        << run.screen_text();
    run.send_signal(sig);
    EXPECT_TRUE(ended_by(run.wait_exit(), sig)) << sig;
    EXPECT_TRUE(modes_as_before(run)) << sig;
    EXPECT_TRUE(run.cursor_visible()) << sig;
    EXPECT_EQ(run.row(11).rfind("What number do you add and subtract? ", 0), 0u) << run.row(11);
  }
}

}  // namespace
}  // namespace cs::pty
