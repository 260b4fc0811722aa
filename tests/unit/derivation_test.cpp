// Whole runs from the typed coefficients to "DONE": the echo, the worked
// derivation and the refusals, row for row.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "console/cp437.hpp"
#include "tutor/derivation_steps.hpp"
#include "unit/support/whole_run.hpp"

namespace cs {
namespace {

using testing::run_entry_typed;
using testing::run_typed;
using testing::WholeRun;
using Rows = std::vector<std::string>;

// The rows after the echo ("You entered:" and the polynomial), "DONE" included.
Rows rows_after_echo(const WholeRun& run) {
  for (std::size_t i = 0; i < run.rows.size(); ++i) {
    if (run.rows[i] == "You entered:") return Rows(run.rows.begin() + i + 2, run.rows.end());
  }
  return {};
}

// A whole screen row in UTF-8, trailing blanks included.
std::string full_row(const ScreenModel& screen, int row) {
  std::string text;
  for (int col = 1; col <= screen.width(); ++col) {
    const Utf8Glyph& glyph = cp437_glyph(screen.at(row, col).ch);
    text.append(glyph.bytes, glyph.length);
  }
  return text;
}

// The first screen row that begins with `prefix`, with all its blanks.
std::string screen_row_starting(const WholeRun& run, const std::string& prefix) {
  for (int row = 1; row <= text_rows; ++row) {
    const std::string text = full_row(run.screen, row);
    if (text.compare(0, prefix.size(), prefix) == 0) return text;
  }
  return "(no row begins with \"" + prefix + "\")";
}

std::string padded(std::string text, std::size_t glyphs_before, int width = 80) {
  // `glyphs_before` is how many glyphs `text` holds; pad with blanks to width.
  text.append(static_cast<std::size_t>(width) - glyphs_before, ' ');
  return text;
}

TEST(WorkedTranscripts, AEquals1) {
  const WholeRun run = run_typed("1\n6\n5\n");
  EXPECT_EQ(run.rows, (Rows{"Complete the square", "f(x)=ax² + bx + c", "Enter a:  1",
                            "Enter b:  6", "Enter c:  5", "", "You entered:", "x² + 6x + 5", "",
                            "Find the number to add & subtract:", " 6 ÷ 2 = 3    ( 3)² = 9", "",
                            "Add and subtract 9:", "(x² + 6x + 9 - 9) + 5", "",
                            "Move -9 outside the parentheses:", "(x² + 6x + 9) - 9 + 5", "",
                            "Simplify:", "(x² + 6x + 9) - 4", "", "Factor the polynomial:",
                            "(x + 3)² - 4", "DONE"}));
  EXPECT_EQ(run.exit_status, exit_normal);
  // Blank for blank on the screen: the print form's trailing blank stays.
  EXPECT_EQ(screen_row_starting(run, " 6 ÷"), padded(" 6 ÷ 2 = 3    ( 3)² = 9 ", 24));
  // 24 rows of transcript and the line end after "DONE": the title scrolled off.
  EXPECT_EQ(full_row(run.screen, 1).substr(0, 6), "f(x)=a");
  EXPECT_EQ(run.screen.cursor().row, 24);
  EXPECT_EQ(run.screen.cursor().col, 1);
}

TEST(WorkedTranscripts, AEquals2) {
  const WholeRun run = run_typed("2\n4\n1\n");
  EXPECT_EQ(rows_after_echo(run),
            (Rows{"", "Factor out 2 from the first two terms:", "2(x² + 2x) + 1", "",
                  "Find the number to add & subtract:", " 2 ÷ 2 = 1    ( 1)² = 1", "",
                  "Add and subtract 1:", "2(x² + 2x + 1 - 1) + 1", "",
                  "Move -1 outside the parentheses:", "2(x² + 2x + 1) - 2 + 1", "", "Simplify:",
                  "2(x² + 2x + 1) - 1", "", "Factor the polynomial:", "2(x + 1)² - 1",
                  "DONE"}));
  EXPECT_EQ(run.rows[7], "2x² + 4x + 1");
}

TEST(WorkedTranscripts, NegativeB) {
  const WholeRun run = run_typed("1\n-3\n2\n");
  EXPECT_EQ(rows_after_echo(run),
            (Rows{"", "Find the number to add & subtract:", "-3 ÷ 2 =-1.5  (-1.5)² = 2.25", "",
                  "Add and subtract 2.25:", "(x² - 3x + 2.25 - 2.25) + 2", "",
                  "Move -2.25 outside the parentheses:", "(x² - 3x + 2.25) - 2.25 + 2", "",
                  "Simplify:", "(x² - 3x + 2.25) - .25", "", "Factor the polynomial:",
                  "(x - 1.5)² - .25", "DONE"}));
  EXPECT_EQ(screen_row_starting(run, "-3 ÷"), padded("-3 ÷ 2 =-1.5  (-1.5)² = 2.25 ", 29));
}

TEST(WorkedTranscripts, ItemsFillingAWholeZoneGetAWholeZoneOfBlanks) {
  const WholeRun run = run_typed("1\n100\n1\n");
  EXPECT_EQ(screen_row_starting(run, " 100 ÷"),
            padded(" 100 ÷ 2 = 50               ( 50)² = 2500 ", 42));
}

// One row of the run (by its position after the echo), for a table of inputs.
struct RowCase {
  const char* typed;
  std::size_t index;  // index into rows_after_echo; npos: the echo line
  const char* row;
};

void PrintTo(const RowCase& c, std::ostream* os) {
  *os << '"' << c.row << '"';
}

class DerivationRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(DerivationRows, ShowsTheExpectedRow) {
  const RowCase& c = GetParam();
  const WholeRun run = run_typed(c.typed);
  if (c.index == std::string::npos) {
    ASSERT_GE(run.rows.size(), 8u);
    EXPECT_EQ(run.rows[7], c.row);
  } else {
    const Rows rows = rows_after_echo(run);
    ASSERT_GT(rows.size(), c.index);
    EXPECT_EQ(rows[c.index], c.row);
  }
  EXPECT_EQ(run.rows.back(), "DONE");
}

constexpr std::size_t echo = std::string::npos;

INSTANTIATE_TEST_SUITE_P(
    Cases, DerivationRows,
    ::testing::Values(
        // The echo lines.
        RowCase{"1\n2\n3\n", echo, "x² + 2x + 3"}, RowCase{"2\n-4\n-5\n", echo, "2x² - 4x - 5"},
        RowCase{"3\n1\n-2\n", echo, "3x² + x - 2"}, RowCase{"1\n1\n0\n", echo, "x² + x + 0"},
        RowCase{"-1\n-1\n1\n", echo, "-1x² - 1x + 1"},
        RowCase{".5\n3\n-.25\n", echo, ".5x² + 3x - .25"},
        RowCase{"1\n1\n-0\n", echo, "x² + x + 0"},
        RowCase{"1\n1E15\n1\n", echo, "x² + 1E+15x + 1"},
        // a = -1 keeps its digit.
        RowCase{"-1\n2\n3\n", 1, "Factor out -1 from the first two terms:"},
        RowCase{"-1\n2\n3\n", 2, "-1(x² - 2x) + 3"},
        // An a whose text is "1" without being 1 is factored out, written "1".
        RowCase{"1.0000000000000002\n2\n3\n", 1, "Factor out 1 from the first two terms:"},
        RowCase{"1.0000000000000002\n2\n3\n", 2, "(x² + 2x) + 3"},
        // A value in exponent form inside a term.
        RowCase{"1\n2E15\n0\n", 14, "(x + 1E+15)² - 1E+30"}));

TEST(Refusals, BZeroIsRefusedRightAfterTheEmptyLine) {
  for (const char* typed : {"1\n0\n5\n", "1\n-0\n5\n", "1\n\n5\n", "1\nabc\n5\n",
                            "1\n0/5\n5\n", "1\n1e400\n5\n", "0\n0\n0\n"}) {
    const WholeRun run = run_typed(typed);
    EXPECT_EQ(run.rows.size(), 7u) << typed;
    EXPECT_EQ(run.rows.back(), "Cannot complete the square - b=0") << typed;
    EXPECT_EQ(run.exit_status, exit_normal);
  }
}

TEST(Refusals, AZeroIsRefusedAfterTheBTest) {
  for (const char* typed : {"0\n2\n3\n", "-0\n2\n3\n", "1e400\n2\n3\n", "0/7\n1\n1\n"}) {
    const WholeRun run = run_typed(typed);
    EXPECT_EQ(run.rows.size(), 7u) << typed;
    EXPECT_EQ(run.rows.back(), "Cannot complete the square - a=0") << typed;
    EXPECT_EQ(run.exit_status, exit_normal);
  }
}

TEST(Refusals, TinyBIsNotRefused) {
  const WholeRun run = run_typed("1\n1e-300\n0\n");
  EXPECT_EQ(run.rows[7], "x² + 1E-300x + 0");
  EXPECT_EQ(run.rows.back(), "DONE");
}

// Coefficients whose derivation would store a value beyond the double range.
// The faulting store would leave its value as it was and the transcript
// would go on with false algebra, so the run is refused in place of the echo.
struct OverflowCase {
  const char* name;
  const char *a, *b, *c;    // the typed lines
  DerivationStep faulting;  // the first store that would fault
};

void PrintTo(const OverflowCase& c, std::ostream* os) { *os << c.name; }

std::string typed_lines(const std::string& a, const std::string& b, const std::string& c) {
  return a + "\n" + b + "\n" + c + "\n";
}

const char* const overflow_refusal = "Cannot complete the square - overflow";

class OverflowRefusal : public ::testing::TestWithParam<std::tuple<OverflowCase, int>> {};

TEST_P(OverflowRefusal, IsRefusedWhereBZeroIs) {
  const auto& [c, width] = GetParam();
  const std::string typed = typed_lines(c.a, c.b, c.c);
  const WholeRun entry = run_entry_typed(typed, width);
  ASSERT_EQ(first_faulting_step(entry.values), std::optional{c.faulting});

  const WholeRun run = run_typed(typed, width);
  EXPECT_EQ(run.rows, (Rows{"Complete the square", "f(x)=ax² + bx + c",
                            std::string("Enter a:  ") + c.a, std::string("Enter b:  ") + c.b,
                            std::string("Enter c:  ") + c.c, "", overflow_refusal}));
  EXPECT_EQ(run.exit_status, exit_normal);
  // Cell for cell the screen of the b = 0 refusal, but for the row of b and
  // the message: nothing else was written.
  const WholeRun b_zero = run_typed(typed_lines(c.a, "0", c.c), width);
  for (int row = 1; row <= screen_rows; ++row) {
    if (row == 4 || row == 7) continue;
    EXPECT_EQ(full_row(run.screen, row), full_row(b_zero.screen, row)) << "row " << row;
  }
  EXPECT_EQ(run.screen.cursor(), b_zero.screen.cursor());
  // No step was carried out, and the check recorded no fault of its own.
  EXPECT_EQ(run.values.b, entry.values.b);
  EXPECT_EQ(run.values.c, entry.values.c);
  EXPECT_EQ(run.values.addend, 0.0);
  EXPECT_EQ(run.values.moved_term, 0.0);
  EXPECT_EQ(run.pending_error, entry.pending_error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverflowRefusal,
    ::testing::Combine(
        ::testing::Values(
            // b / a beyond the double range.
            OverflowCase{"StepA", "1E-300", "1E300", "0", DerivationStep::factor_out_a},
            OverflowCase{"StepANegative", "-1E-300", "1E300", "0",
                         DerivationStep::factor_out_a},
            // (b / 2)² beyond it: as typed, and after a step A that stored.
            OverflowCase{"StepB", "1", "1e200", "1", DerivationStep::find_addend},
            OverflowCase{"StepBAfterStepA", "1E-10", "1E150", "1",
                         DerivationStep::find_addend},
            // The smallest |b| whose square overflows.
            OverflowCase{"StepBThreshold", "1", "2.6815615859885194E154", "0",
                         DerivationStep::find_addend},
            OverflowCase{"StepBThresholdNegative", "1", "-2.6815615859885194E154", "0",
                         DerivationStep::find_addend},
            // a · addend beyond it.
            OverflowCase{"StepC", "1E10", "1E160", "3", DerivationStep::move_addend},
            // c - moved_term beyond it, on either side.
            OverflowCase{"StepD", "1", "2E154", "-1E308", DerivationStep::simplify},
            OverflowCase{"StepDPositive", "-1", "2E154", "1E308", DerivationStep::simplify},
            // A fraction keeps its numerator when the quotient overflows or
            // the divisor is 0; that numerator then overflows the square.
            OverflowCase{"KeptNumeratorOfAnOverflowingQuotient", "1", "1e300/1e-300", "1",
                         DerivationStep::find_addend},
            OverflowCase{"KeptNumeratorOfAZeroDivisor", "1", "1e200/0", "1",
                         DerivationStep::find_addend}),
        ::testing::Values(80, 40)),
    [](const ::testing::TestParamInfo<std::tuple<OverflowCase, int>>& info) {
      return std::string(std::get<0>(info.param).name) + "_" +
             std::to_string(std::get<1>(info.param));
    });

// The square of the half of 2.6815615859885194e154 rounds (to the extended
// format, then to double) to 2^1024: an overflow. The double below it squares
// to the largest double but one.
constexpr double square_threshold = 2.6815615859885194e154;

TEST(OverflowThreshold, TheStepBStoreFaultsFromTheThresholdOn) {
  const double below = std::nextafter(square_threshold, 0.0);
  for (const double sign : {1.0, -1.0}) {
    TutorValues v;
    v.a = 1;
    v.b = sign * square_threshold;
    EXPECT_EQ(first_faulting_step(v), std::optional{DerivationStep::find_addend});
    v.b = sign * below;
    EXPECT_EQ(first_faulting_step(v), std::nullopt);
  }
}

TEST(OverflowThreshold, JustBelowItTheWholeDerivationIsShown) {
  const double below = std::nextafter(square_threshold, 0.0);
  const double addend = 1.7976931348623155e308;
  for (const int width : {80, 40}) {
    for (const char* b : {"2.681561585988519E154", "-2.681561585988519E154"}) {
      const double sign = b[0] == '-' ? -1.0 : 1.0;
      const std::string typed = typed_lines("1", b, "0");
      ASSERT_EQ(run_entry_typed(typed, width).values.b, sign * below) << b;
      const WholeRun run = run_typed(typed, width);
      EXPECT_EQ(run.rows.back(), "DONE") << b << ", width " << width;
      EXPECT_EQ(run.values.addend, addend);
      EXPECT_EQ(run.values.moved_term, addend);
      EXPECT_EQ(run.values.c, -addend);
      EXPECT_EQ(run.values.b, sign * below / 2);
      EXPECT_EQ(run.pending_error, error_none);
    }
  }
  EXPECT_EQ(rows_after_echo(run_typed("1\n2.681561585988519E154\n0\n")),
            (Rows{"", "Find the number to add & subtract:",
                  " 2.68156158598852E+154 ÷ 2 = 1.34078079299426E+154      ( "
                  "1.34078079299426E+154",
                  ")² = 1.79769313486232E+308", "", "Add and subtract 1.79769313486232E+308:",
                  "(x² + 2.68156158598852E+154x + 1.79769313486232E+308 - "
                  "1.79769313486232E+308)",
                  "+ 0", "", "Move -1.79769313486232E+308 outside the parentheses:",
                  "(x² + 2.68156158598852E+154x + 1.79769313486232E+308) - "
                  "1.79769313486232E+308",
                  "+ 0", "", "Simplify:",
                  "(x² + 2.68156158598852E+154x + 1.79769313486232E+308) - "
                  "1.79769313486232E+308",
                  "", "Factor the polynomial:", "(x + 1.34078079299426E+154)² - 1.79769313486232E+308",
                  "DONE"}));
}

// Results too small for a double round to 0 (or to a subnormal) without a
// fault: the derivation is shown.
TEST(Underflow, IsNoFaultAndTheDerivationIsShown) {
  for (const int width : {80, 40}) {
    const WholeRun tiny_square = run_typed("1\n1E-200\n1\n", width);
    EXPECT_EQ(tiny_square.rows.back(), "DONE") << width;
    EXPECT_EQ(tiny_square.values.addend, 0.0);
    EXPECT_EQ(tiny_square.values.b, 5e-201);
    EXPECT_EQ(tiny_square.pending_error, error_none);

    const WholeRun tiny_quotient = run_typed("1E300\n1E-300\n1\n", width);
    EXPECT_EQ(tiny_quotient.rows.back(), "DONE") << width;
    EXPECT_EQ(tiny_quotient.values.b, 0.0);
    EXPECT_EQ(tiny_quotient.pending_error, error_none);
  }
  EXPECT_EQ(rows_after_echo(run_typed("1\n1E-200\n1\n")),
            (Rows{"", "Find the number to add & subtract:",
                  " 1E-200 ÷ 2 = 5E-201        ( 5E-201)² = 0", "", "Add and subtract 0:",
                  "(x² + 1E-200x + 0 + 0) + 1", "", "Move 0 outside the parentheses:",
                  "(x² + 1E-200x + 0) + 0 + 1", "", "Simplify:", "(x² + 1E-200x + 0) + 1", "",
                  "Factor the polynomial:", "(x + 5E-201)² + 1", "DONE"}));
  EXPECT_EQ(rows_after_echo(run_typed("1E300\n1E-300\n1\n"))[2], "1E+300(x² + 0x) + 1");
}

// The check works on a copy: a derivation that stores leaves the pending
// error as coefficient entry left it.
TEST(OverflowCheck, LeavesThePendingErrorOfEntry) {
  const WholeRun plain = run_typed("1\n6\n5\n");
  EXPECT_EQ(plain.rows.back(), "DONE");
  EXPECT_EQ(plain.pending_error, error_none);
  const WholeRun zero_divisor = run_typed("1\n3/0\n1\n");
  EXPECT_EQ(zero_divisor.rows.back(), "DONE");
  EXPECT_EQ(zero_divisor.pending_error, error_division_by_zero);
}

TEST(NarrowScreen, LinesBreakOnlyBetweenItems) {
  const WholeRun run = run_typed("-1.23456789012345\n-9.87654321098765\n1.11111111111111\n", 40);
  for (const std::string& row : run.rows) {
    std::size_t glyphs = 0;
    for (const char byte : row) glyphs += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    EXPECT_LE(glyphs, 40u) << row;
  }
  // The echo's terms are separate items: the x term does not split.
  EXPECT_EQ(run.rows[7], "-1.23456789012345x² - 9.87654321098765x");
  EXPECT_EQ(run.rows[8], "+ 1.11111111111111");
  EXPECT_EQ(run.rows.back(), "DONE");
  EXPECT_EQ(run.exit_status, exit_normal);
}

}  // namespace
}  // namespace cs
