// The exact view in a real terminal: the "Exactly:" block after the
// transcript scrolls the screen as the transcript does, on the 80-column
// screen and the 40-column one; --json writes its one line to the
// terminal once the screen is handed back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty_checks.hpp"
#include "pty_harness.hpp"

namespace cs::pty {
namespace {

TEST(ExactViewOnScreen, TheBlockEndsTheScreenAtBothWidths) {
  // The last rows of the screen: the end of the block, at both widths the
  // same (every line fits in 40 columns).
  const std::vector<std::string> last_rows = {
      "Factor the polynomial:", "2(x + 1)² - 1", "", "Vertex: (-1, -1)", "Axis: x = -1",
      "Opens upward, minimum -1", "Roots: x = -1 ± √2/2"};
  for (const int cols : {80, 40}) {
    Launch launch;
    launch.rows = 24;
    launch.cols = cols;
    launch.args = {"--exact"};
    PtyRun run(launch);
    ASSERT_TRUE(run.wait_for_text("Enter a:")) << run.screen_text();
    run.type("2\r4\r1\r");
    ASSERT_TRUE(exited_with(run.wait_exit(), 0)) << run.screen_text();
    run.pump(50ms);
    const int first = 24 - static_cast<int>(last_rows.size());
    for (std::size_t i = 0; i < last_rows.size(); ++i) {
      EXPECT_EQ(run.row(first + static_cast<int>(i)), last_rows[i]) << cols << "\n" << run.screen_text();
    }
    EXPECT_EQ(run.row(24), "");
    EXPECT_EQ(run.cursor(), (Cursor{24, 1}));
    EXPECT_TRUE(modes_as_before(run));
  }
}

TEST(ExactViewOnScreen, JsonFollowsTheRunOnTheTerminal) {
  Launch launch;
  launch.args = {"--json"};
  PtyRun run(launch);
  ASSERT_TRUE(run.wait_for_text("Enter a:")) << run.screen_text();
  run.type("1\r0\r1\r");
  ASSERT_TRUE(exited_with(run.wait_exit(), 0)) << run.screen_text();
  run.pump(50ms);
  EXPECT_TRUE(run.screen_contains("Cannot complete the square - b=0")) << run.screen_text();
  EXPECT_NE(run.output().find("{\"input\":[\"1\",\"0\",\"1\"],\"outcome\":\"refused\","
                              "\"refusal\":\"b=0\""),
            std::string::npos)
      << run.output();
  EXPECT_TRUE(modes_as_before(run));
}

}  // namespace
}  // namespace cs::pty
