// Coefficient entry: what each typed text leaves in a, b and c, and which
// fault (if any) the run records. Values are compared bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "unit/support/whole_run.hpp"

namespace cs {
namespace {

using testing::run_entry_typed;
using testing::WholeRun;

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

struct FractionCase {
  const char* typed;
  double value;
  ErrorNumber pending;
};

// Typed for a, for b and for c in turn (the others typed as 1): each
// coefficient follows the rule with its own text.
void expect_entry(const FractionCase& c) {
  for (int slot = 0; slot < 3; ++slot) {
    std::string lines[3] = {"1", "1", "1"};
    lines[slot] = c.typed;
    const WholeRun run = run_entry_typed(lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n");
    const double values[3] = {run.values.a, run.values.b, run.values.c};
    const Text* texts[3] = {&run.values.a_text, &run.values.b_text, &run.values.c_text};
    SCOPED_TRACE(std::string("typed [") + c.typed + "] for coefficient " +
                 static_cast<char>('a' + slot));
    EXPECT_EQ(bits(values[slot]), bits(c.value)) << values[slot] << " wanted " << c.value;
    EXPECT_EQ(*texts[slot], c.typed);
    EXPECT_EQ(bits(values[(slot + 1) % 3]), bits(1.0));
    EXPECT_EQ(run.pending_error, c.pending);
    EXPECT_EQ(run.exit_status, exit_normal);
  }
}

TEST(CoefficientEntry, FractionRule) {
  const FractionCase cases[] = {
      {"3/4", 0.75, error_none},
      {"-3/4", -0.75, error_none},
      {"3/-4", -0.75, error_none},
      {"1.5/3", 0.5, error_none},
      {"6/4/2", 1.5, error_none},
      {"/4", 0.0, error_none},
      {"3 / 4", 0.75, error_none},
      {"x/4", 0.0, error_none},
      {"0/5", 0.0, error_none},
      {"0/-5", -0.0, error_none},
      {"-0", -0.0, error_none},
      {"-0/5", -0.0, error_none},
      {"1/3", 1.0 / 3.0, error_none},
      {"3/", 3.0, error_division_by_zero},
      {"3/x", 3.0, error_division_by_zero},
      {"5/0", 5.0, error_division_by_zero},
      {"-5/0", -5.0, error_division_by_zero},
      {"/", 0.0, error_division_by_zero},
      {"0/0", 0.0, error_division_by_zero},
      {"1e300/1e-300", 1e300, error_overflow},
      {"-1e300/1e-300", -1e300, error_overflow},
      {"1e-300/1e300", 0.0, error_none},  // too small for a double: no fault
      // The dividend is the double already stored, not the value as read:
      // 0.003 read in extended and divided by 5 would round one bit lower.
      {"0.003/5", 0x1.3a92a30553262p-11, error_none},
  };
  for (const FractionCase& c : cases) expect_entry(c);
}

TEST(CoefficientEntry, QuotientMayBeSubnormal) {
  const WholeRun run = run_entry_typed("1e-300/1e10\n1\n1\n");
  EXPECT_EQ(std::fpclassify(run.values.a), FP_SUBNORMAL);
  EXPECT_GT(run.values.a, 0.0);
  EXPECT_EQ(run.pending_error, error_none);
}

TEST(CoefficientEntry, FirstFaultOfTheRunIsKept) {
  // The fraction rule runs for a, then b, then c, after all three lines.
  const WholeRun division_first = run_entry_typed("5/0\n1e300/1e-300\n0/0\n");
  EXPECT_EQ(division_first.pending_error, error_division_by_zero);
  EXPECT_EQ(division_first.values.b, 1e300);
  const WholeRun overflow_first = run_entry_typed("1e300/1e-300\n5/0\n1\n");
  EXPECT_EQ(overflow_first.pending_error, error_overflow);
  EXPECT_EQ(overflow_first.values.a, 1e300);
  EXPECT_EQ(overflow_first.values.b, 5.0);
}

TEST(CoefficientEntry, EachLineIsShownAsTyped) {
  const WholeRun run = run_entry_typed("2\n3/4\n-1\n");
  EXPECT_EQ(run.rows, (std::vector<std::string>{"Enter a:  2", "Enter b:  3/4", "Enter c:  -1"}));
  // Entry returns with the cursor at the start of the row after the last line.
  EXPECT_EQ(run.screen.cursor().row, 4);
  EXPECT_EQ(run.screen.cursor().col, 1);
  EXPECT_EQ(run.values.a, 2.0);
  EXPECT_EQ(run.values.b, 0.75);
  EXPECT_EQ(run.values.c, -1.0);
}

TEST(CoefficientEntry, TinyBIsNotRefused) {
  EXPECT_EQ(run_entry_typed("1\n1e-300\n1\n").values.b, 1e-300);
  EXPECT_EQ(testing::run_typed("1\n1e-300\n1\n").rows.back(), "DONE");
}

}  // namespace
}  // namespace cs
