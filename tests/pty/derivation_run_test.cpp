// A whole worked derivation in a real terminal: what is on screen at the end,
// after the text area has scrolled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty_checks.hpp"
#include "pty_harness.hpp"

namespace cs::pty {
namespace {

struct ScreenCase {
  const char* name;
  const char* typed;               // lines ended by carriage returns, as typed
  std::vector<std::string> rows;   // rows 1..24 at the end
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class DerivationOnScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(DerivationOnScreen, FinalScreenShowsTheLastRowsOfTheTranscript) {
  const ScreenCase& c = GetParam();
  PtyRun run(Launch{});
  ASSERT_TRUE(run.wait_for_text("Enter a:")) << run.screen_text();
  run.type(c.typed);
  ASSERT_TRUE(exited_with(run.wait_exit(), 0)) << run.screen_text();
  run.pump(50ms);
  ASSERT_EQ(c.rows.size(), 24u);
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(run.row(row), c.rows[static_cast<std::size_t>(row - 1)]) << "row " << row;
  }
  EXPECT_EQ(run.row(25), "");
  EXPECT_EQ(run.cursor(), (Cursor{24, 1}));
  EXPECT_TRUE(run.cursor_visible());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DerivationOnScreen,
    ::testing::Values(
        ScreenCase{"a1_b6_c5", "1\r6\r5\r",
                   {"f(x)=ax² + bx + c", "Enter a:  1", "Enter b:  6", "Enter c:  5", "",
                    "You entered:", "x² + 6x + 5", "", "Find the number to add & subtract:",
                    " 6 ÷ 2 = 3    ( 3)² = 9", "", "Add and subtract 9:",
                    "(x² + 6x + 9 - 9) + 5", "", "Move -9 outside the parentheses:",
                    "(x² + 6x + 9) - 9 + 5", "", "Simplify:", "(x² + 6x + 9) - 4", "",
                    "Factor the polynomial:", "(x + 3)² - 4", "DONE", ""}},
        ScreenCase{"a2_b4_c1", "2\r4\r1\r",
                   {"Enter c:  1", "", "You entered:", "2x² + 4x + 1", "",
                    "Factor out 2 from the first two terms:", "2(x² + 2x) + 1", "",
                    "Find the number to add & subtract:", " 2 ÷ 2 = 1    ( 1)² = 1", "",
                    "Add and subtract 1:", "2(x² + 2x + 1 - 1) + 1", "",
                    "Move -1 outside the parentheses:", "2(x² + 2x + 1) - 2 + 1", "",
                    "Simplify:", "2(x² + 2x + 1) - 1", "", "Factor the polynomial:",
                    "2(x + 1)² - 1", "DONE", ""}}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

// A derivation that would overflow is refused right after the empty row, as
// b = 0 is, on the 80-column screen and on the 40-column one of a narrower
// terminal.
TEST(OverflowOnScreen, IsRefusedInPlaceOfTheEcho) {
  for (const int cols : {80, 60}) {
    Launch launch;
    launch.rows = 24;
    launch.cols = cols;
    PtyRun run(launch);
    ASSERT_TRUE(run.wait_for_text("Enter a:")) << run.screen_text();
    run.type("1\r1e200\r1\r");
    ASSERT_TRUE(exited_with(run.wait_exit(), 0)) << run.screen_text();
    run.pump(50ms);
    EXPECT_EQ(run.row(4), "Enter b:  1e200") << cols;
    EXPECT_EQ(run.row(6), "");
    EXPECT_EQ(run.row(7), "Cannot complete the square - overflow") << run.screen_text();
    for (int row = 8; row <= 24; ++row) EXPECT_EQ(run.row(row), "") << "row " << row;
    EXPECT_EQ(run.cursor(), (Cursor{8, 1}));
    EXPECT_TRUE(modes_as_before(run));
  }
}

}  // namespace
}  // namespace cs::pty
