// Whole runs through coefficient entry, read back from the screen.
#include <gtest/gtest.h>

#include "unit/support/whole_run.hpp"

namespace cs {
namespace {

using testing::run_entry_typed;
using testing::run_keys;
using testing::run_typed;
using testing::WholeRun;

// Feeds typed lines or raw keys to a run and checks both what the screen shows and what was
// stored: the item text, the number and any pending error. Rows count from 0; in a whole run the
// title and formula come first, so the prompts for a, b and c stand in rows 2 to 4, while an
// entry-only run starts at the prompt for a. Expected rows are compared without trailing blanks.
std::vector<std::string> first_rows(const WholeRun& run, std::size_t count) {
  return {run.rows.begin(), run.rows.begin() + static_cast<long>(std::min(count, run.rows.size()))};
}

TEST(WholeRunEntry, PromptsAndLinesThenTheRest) {
  const WholeRun run = run_typed("2\n3/4\n-1\n");
  const std::vector<std::string> expected = {
      "Complete the square", "f(x)=ax² + bx + c", "Enter a:  2", "Enter b:  3/4",
      "Enter c:  -1",        ""};
  EXPECT_EQ(first_rows(run, 6), expected);
  EXPECT_EQ(run.rows.back(), "DONE");
  EXPECT_EQ(run.values.a, 2.0);
  EXPECT_EQ(run.pending_error, error_none);
  EXPECT_EQ(run.exit_status, exit_normal);
  EXPECT_FALSE(run.screen.cursor().visible);
}

TEST(WholeRunEntry, RefusedWhenBIsZero) {
  // Each text leaves b at zero: some hold no number, "0/5" divides to zero, and "0/0" faults in
  // the division, which keeps the numerator 0.
  for (const char* b : {"0", "-0", "", "abc", "-", "0/5", "0/-5", "/", "0/0"}) {
    const WholeRun run = run_typed(std::string("1\n") + b + "\n1\n");
    // Title, formula, three prompts, a blank and the refusal make 7; the assertion stops here
    // because rows up to 6 are indexed below.
    ASSERT_EQ(run.rows.size(), 7u) << b;
    std::string row = std::string("Enter b:  ") + b;
    // For an empty b this cuts "Enter b:  " to "Enter b:".
    row.erase(row.find_last_not_of(' ') + 1);  // rows carry no trailing blanks
    EXPECT_EQ(run.rows[3], row);
    EXPECT_EQ(run.rows[5], "");
    EXPECT_EQ(run.rows[6], "Cannot complete the square - b=0") << b;
    EXPECT_EQ(run.exit_status, exit_normal);
  }
}

TEST(WholeRunEntry, FaultingFractionsGoOnSilently) {
  // 3/0 for b keeps 3: no refusal. 1/0 for a keeps 1 and changes nothing
  // about the prompts for b and c.
  const WholeRun run = run_typed("1/0\n3/0\n5\n");
  EXPECT_EQ(run.rows[2], "Enter a:  1/0");
  EXPECT_EQ(run.rows[3], "Enter b:  3/0");
  EXPECT_EQ(run.rows[4], "Enter c:  5");
  EXPECT_EQ(run.rows[6], "You entered:");
  EXPECT_EQ(run.rows.back(), "DONE");
  EXPECT_EQ(run.values.a, 1.0);
  // The fault is kept here even though no row mentions it.
  EXPECT_EQ(run.pending_error, error_division_by_zero);
  for (const std::string& row : run.rows) EXPECT_EQ(row.find("Error"), std::string::npos);
}

TEST(WholeRunEntry, OnlyTheFirstItemOfALineCounts) {
  // A comma ends an unquoted item, quotes keep it inside, and blanks are dropped before an item
  // but not after it. The number read from "2,5" still stops at the comma, giving 2.
  const WholeRun run = run_entry_typed("1,5\n\"2,5\" x\n 7 ,8\n");
  EXPECT_EQ(run.rows[0], "Enter a:  1,5");
  EXPECT_EQ(run.values.a_text, "1");
  EXPECT_EQ(run.values.a, 1.0);
  EXPECT_EQ(run.values.b_text, "2,5");
  EXPECT_EQ(run.values.b, 2.0);
  EXPECT_EQ(run.values.c_text, "7 ");
  EXPECT_EQ(run.values.c, 7.0);
}

TEST(WholeRunEntry, ScriptRunsOutIntoEnters) {
  // One key and no Enter: the keyboard's own Enters end all three lines, uncounted in keys_played,
  // and the empty b reads as zero.
  const WholeRun run = run_keys({'4'});
  EXPECT_EQ(run.keys_played, 1u);
  EXPECT_EQ(run.lines, (std::vector<Text>{"4", "", ""}));
  EXPECT_EQ(run.rows.back(), "Cannot complete the square - b=0");
}

}  // namespace
}  // namespace cs
