// The screen model's rules: the fit rule, print zones, the deferred wrap at
// the bottom of the text area, scrolling, and bytes without control meaning.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "console/console.hpp"
#include "console/headless_display.hpp"
#include "console/recording_display.hpp"
#include "console/row_text.hpp"
#include "runtime/program_end.hpp"

namespace cs {
namespace {

// A display that reports a chosen start and counts what it is told.
class CountingDisplay final : public Display {
 public:
  // Both arguments can be left out, so the fixture's `display` member can exist before a test has
  // picked its width and start row.
  explicit CountingDisplay(DisplayStart start = {}) : start_(start) {}
  DisplayStart open() override { return start_; }
  // The row is read while the old screen is still in place, so `history` gains the line about to
  // leave at the top, oldest first.
  void before_scroll(const ScreenModel& screen) override {
    ++scrolls;
    history.push_back(row_text(screen, 1));
  }
  void cleared(const ScreenModel&) override { ++clears; }
  void show(const ScreenModel&) override { ++shows; }
  void restore(const ScreenModel&) override { ++restores; }

  int scrolls = 0, clears = 0, shows = 0, restores = 0;
  std::vector<std::string> history;

 private:
  DisplayStart start_;
};

// `console` is bound to `display` and so must be declared after it. Tests call `open()` first,
// because the fixture itself neither opens nor clears the console.
class ScreenTest : public ::testing::Test {
 protected:
  void open(int width = 80, int row = 1) {
    // Assigning to the existing object keeps the console's binding to `display` valid while it
    // replaces the start values and zeroes the counters.
    display = CountingDisplay({width, row, 1});
    console.open_console();
    console.clear_screen();
    // Only the shows are reset. The clear made just above stays counted in `clears`, and
    // ClearBlanksEveryCellWithNormalAttribute relies on that.
    display.shows = 0;
  }
  // The text is UTF-8 without trailing blanks, so a byte offset into it equals a column offset
  // only while the row holds plain ASCII.
  std::string row(int r) const { return row_text(console.screen(), r); }
  const CursorState& cursor() const { return console.screen().cursor(); }
  // Fills the rows 1..24 with their numbers so a scroll is visible.
  void number_rows() {
    for (int r = 1; r <= text_rows; ++r) {
      // Each row is addressed directly rather than reached with `end_line`, so filling row 24
      // causes no scroll. The cursor is left on row 24, just after the number.
      console.move_cursor(r, 1);
      console.put_chars(std::to_string(r));
    }
  }

  CountingDisplay display;
  Console console{display};
};

struct FitCase {
  int width;
  int col;          // cursor column before the item
  int length;       // item length
  int first_row;    // where the item's first byte lands (cursor starts on row 5)
  int first_col;
  int end_row;      // cursor after the item
  int end_col;
};

void PrintTo(const FitCase& c, std::ostream* os) {
  *os << "width " << c.width << ", column " << c.col << ", " << c.length << " bytes";
}

class FitRule : public ScreenTest, public ::testing::WithParamInterface<FitCase> {};

// The item starts with 'a', so finding 'a' at the expected cell shows where it began, and the
// final cursor shows how many cells it took. Every case starts on row 5, far from the bottom, so a
// full row wraps at once and leaves no pending wrap.
TEST_P(FitRule, ItemStaysWholeWhereItFits) {
  const FitCase& c = GetParam();
  open(c.width);
  console.move_cursor(5, c.col);
  std::string item;
  for (int i = 0; i < c.length; ++i) item += static_cast<char>('a' + i % 26);
  console.print_text(item);
  EXPECT_EQ(console.screen().at(c.first_row, c.first_col).ch, 'a');
  EXPECT_EQ(cursor().row, c.end_row);
  EXPECT_EQ(cursor().col, c.end_col);
  EXPECT_FALSE(cursor().wrap_pending);
}

// An item moves when column + length - 1 passes the width, unless it is longer than a whole row.
// From column 78, 5 bytes would end in column 82 and move to row 6, while 3 bytes end in column 80
// and stay. With 100 bytes from column 30, 51 fill row 5 and 49 go to row 6, leaving the cursor in
// column 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitRule,
    ::testing::Values(FitCase{80, 78, 5, 6, 1, 6, 6},     // moved whole to the next row
                      FitCase{80, 78, 4, 6, 1, 6, 5},     // a print form " 12 "
                      FitCase{80, 78, 3, 5, 78, 6, 1},    // ends exactly in column 80
                      FitCase{80, 30, 100, 5, 30, 6, 50}, // longer than a row: wraps in place
                      FitCase{80, 1, 80, 5, 1, 6, 1},
                      FitCase{40, 38, 5, 6, 1, 6, 6},
                      FitCase{40, 10, 41, 5, 10, 6, 11}));

TEST_F(ScreenTest, EmptyItemChangesNothingInAnyState) {
  open();
  console.move_cursor(24, 80);
  console.put_chars("x");  // wrap now pending at the end of row 24
  const CursorState before = cursor();
  const int shows = display.shows;
  console.print_text("");
  console.put_chars("");
  // The comparison includes the pending wrap, so an empty item must not settle it either.
  EXPECT_EQ(cursor(), before);
  EXPECT_EQ(display.shows, shows);
  EXPECT_EQ(display.scrolls, 0);
}

// The item fills columns 78 to 80, which already takes the cursor to row 6. The line end then
// leaves that row empty and goes on to row 7.
TEST_F(ScreenTest, EndLineAfterItemEndingInLastColumnLeavesRowEmpty) {
  open();
  console.move_cursor(5, 78);
  console.print_text("abc");
  console.end_line();
  console.print_text("next");
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(row(7), "next");
}

struct ZoneCase {
  int width;
  int col;
  int end_col;  // 0: the line was ended instead
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
  *os << "width " << c.width << ", column " << c.col;
}

class PrintZones : public ScreenTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(PrintZones, JumpToNextZoneOrEndLine) {
  const ZoneCase& c = GetParam();
  open(c.width);
  console.move_cursor(3, 1);
  // Writing one mark fewer than the column number leaves the cursor exactly in `c.col`; for column
  // 1 the string is empty.
  console.put_chars(std::string(static_cast<std::size_t>(c.col - 1), '#'));
  console.next_print_zone();
  if (c.end_col == 0) {
    EXPECT_EQ(cursor().row, 4);
    EXPECT_EQ(cursor().col, 1);
    EXPECT_EQ(row(3), std::string(static_cast<std::size_t>(c.col - 1), '#'));
  } else {
    EXPECT_EQ(cursor().row, 3);
    EXPECT_EQ(cursor().col, c.end_col);
    for (int col = c.col; col < c.end_col; ++col) {
      EXPECT_EQ(console.screen().at(3, col).ch, blank);
    }
  }
}

// Zones are 14 columns wide and start in columns 1, 15, 29, 43 and 57. A jump needs a whole zone
// left on the row: at width 80 a zone from column 71 would have only 10 columns, so from column 57
// on the line ends. At width 40 the same happens from column 15, since a zone from 29 would run to
// 42.
INSTANTIATE_TEST_SUITE_P(Cases, PrintZones,
                         ::testing::Values(ZoneCase{80, 1, 15}, ZoneCase{80, 14, 15},
                                           ZoneCase{80, 15, 29}, ZoneCase{80, 29, 43},
                                           ZoneCase{80, 56, 57}, ZoneCase{80, 57, 0},
                                           ZoneCase{80, 80, 0}, ZoneCase{40, 1, 15},
                                           ZoneCase{40, 14, 15}, ZoneCase{40, 15, 0}));

TEST_F(ScreenTest, ZoneBlanksOverwriteCells) {
  open();
  console.move_cursor(2, 1);
  console.put_chars("xxxxxxxxxxxxxxxxxxxx");
  console.move_cursor(2, 3);
  console.next_print_zone();
  // The jump from column 3 to 15 blanks columns 3 to 14, twelve cells, and leaves the six x's in
  // columns 15 to 20.
  EXPECT_EQ(row(2), "xx            xxxxxx");
}

TEST_F(ScreenTest, TextEndingAtBottomRightDefersTheScroll) {
  open();
  number_rows();
  console.move_cursor(24, 71);
  console.print_text("0123456789");  // ends exactly in column 80 of row 24
  EXPECT_EQ(display.scrolls, 0);
  EXPECT_TRUE(cursor().wrap_pending);
  EXPECT_EQ(row(1), "1");
  // While the wrap is pending, the reported position is already column 1 of row 24, although the
  // screen has not moved yet.
  EXPECT_EQ(console.cursor_position().row, 24);
  EXPECT_EQ(console.cursor_position().col, 1);

  console.print_text("after");
  EXPECT_EQ(display.scrolls, 1);
  EXPECT_EQ(row(1), "2");
  // The old row 24 is now row 23: its number, blanks up to column 70, then the ten digits in
  // columns 71 to 80.
  EXPECT_EQ(row(23), "24      " + std::string(62, ' ') + "0123456789");
  EXPECT_EQ(row(24), "after");
}

TEST_F(ScreenTest, ZoneAfterDeferredWrapWritesAWholeZoneOnTheNewRow) {
  open();
  console.move_cursor(24, 80);
  console.put_chars("z");
  console.next_print_zone();
  EXPECT_EQ(display.scrolls, 1);
  EXPECT_EQ(cursor().row, 24);
  EXPECT_EQ(cursor().col, 15);
}

// The pending wrap costs one scroll and the line end itself another, so "z" rises from row 24 to
// row 22 and the row opened by the wrap stays empty on row 23.
TEST_F(ScreenTest, EndLineWithDeferredWrapScrollsTwice) {
  open();
  console.move_cursor(24, 80);
  console.put_chars("z");
  console.end_line();
  EXPECT_EQ(display.scrolls, 2);
  EXPECT_EQ(row(22), std::string(79, ' ') + "z");
  EXPECT_EQ(row(23), "");
  EXPECT_EQ(cursor().row, 24);
}

TEST_F(ScreenTest, SettleWrapScrollsOnlyWhenPending) {
  open();
  console.move_cursor(24, 1);
  console.settle_wrap();
  EXPECT_EQ(display.scrolls, 0);
  console.move_cursor(24, 80);
  console.put_chars("z");
  console.settle_wrap();
  EXPECT_EQ(display.scrolls, 1);
  EXPECT_FALSE(cursor().wrap_pending);
}

// "ab" fills columns 79 and 80; the wrap is deferred only when nothing follows, so "c" forces the
// scroll within the same call.
TEST_F(ScreenTest, BytesPastRow24ScrollAtOnceWhenMoreFollow) {
  open();
  number_rows();
  console.move_cursor(24, 79);
  console.put_chars("abcd");
  EXPECT_EQ(display.scrolls, 1);
  EXPECT_EQ(display.history, std::vector<std::string>{"1"});
  EXPECT_EQ(row(23).substr(78), "ab");
  EXPECT_EQ(row(24), "cd");
  EXPECT_EQ(cursor().col, 3);
}

TEST_F(ScreenTest, EndLineOnRow24ScrollsTextAreaAndNeverRow25) {
  open();
  number_rows();
  // `number_rows` leaves the cursor on row 24, so each line end scrolls once. The first 24 scrolls
  // push out the numbered rows and the last six push out empty ones.
  for (int i = 0; i < 30; ++i) console.end_line();
  EXPECT_EQ(display.scrolls, 30);
  for (int r = 1; r <= text_rows; ++r) EXPECT_EQ(row(r), "") << r;
  for (int col = 1; col <= 80; ++col) {
    EXPECT_EQ(console.screen().at(25, col), Cell{}) << col;
  }
  EXPECT_EQ(display.history.front(), "1");
  EXPECT_EQ(display.history[23], "24");
}

TEST_F(ScreenTest, NoByteHasAControlMeaning) {
  open();
  console.move_cursor(3, 10);
  console.print_text("\x0D\x0A\x07");
  EXPECT_EQ(cursor().col, 13);
  EXPECT_EQ(console.screen().at(3, 10).ch, 0x0D);
  EXPECT_EQ(console.screen().at(3, 11).ch, 0x0A);
  EXPECT_EQ(console.screen().at(3, 12).ch, 0x07);
  EXPECT_EQ(row(3), "         ♪◙•");
  console.end_line();
  console.print_text("x\xFD \xF6");
  EXPECT_EQ(row(4), "x² ÷");
}

TEST_F(ScreenTest, ClearBlanksEveryCellWithNormalAttribute) {
  open();
  ScreenModel& model = const_cast<ScreenModel&>(console.screen());
  // Cells are planted directly so that the clear has to reset attributes as well as bytes, and has
  // to reach row 25, which scrolling leaves alone.
  model.at(25, 80) = Cell{'Q', 0x1F};
  model.at(1, 1) = Cell{'Q', 0x70};
  console.move_cursor(10, 10);
  console.clear_screen();
  for (int r = 1; r <= screen_rows; ++r) {
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(console.screen().at(r, c), Cell{});
  }
  EXPECT_EQ(cursor(), (CursorState{1, 1, false, false}));
  EXPECT_EQ(display.clears, 2);
}

TEST_F(ScreenTest, OpeningOnRow25ScrollsOnce) {
  open(80, 25);
  // A fresh display value zeroes the counters, so the one scroll expected below comes from `fresh`
  // alone. That scroll takes the cursor from row 25, column 7 to row 24, column 1.
  display = CountingDisplay({80, 25, 7});
  Console fresh(display);
  fresh.open_console();
  EXPECT_EQ(display.scrolls, 1);
  EXPECT_EQ(fresh.cursor_position().row, 24);
  EXPECT_EQ(fresh.cursor_position().col, 1);
  EXPECT_FALSE(fresh.screen().cursor().visible);
}

TEST_F(ScreenTest, EachOperationShowsOnce) {
  open();
  console.print_text("a very long text that wraps across the end of the row and onward "
                     "to the next one");
  EXPECT_EQ(display.shows, 1);
  console.next_print_zone();
  console.end_line();
  console.show_cursor();
  console.move_cursor(3, 3);
  console.hide_cursor();
  // One show for the item and one for each of the five calls after it, cursor changes included.
  EXPECT_EQ(display.shows, 6);
  EXPECT_FALSE(cursor().visible);
}

class PrintForm : public ::testing::Test {
 protected:
  // `display` is declared before `console`, so it is already built when the console binds to it.
  PrintForm() : console(display) {
    console.open_console();
    console.clear_screen();
  }
  std::string row(int r) const { return row_text(console.screen(), r); }
  HeadlessDisplay display;
  Console console;
};

TEST_F(PrintForm, WritesTheStringFormAndOneBlankAsOneItem) {
  print_number(console, Extended::from_double(0));
  print_number(console, Extended::from_double(-2.5));
  print_number(console, Extended::from_double(-1.5e-16));
  // The items are " 0 ", "-2.5 " and "-1.5E-16 ": 3 + 5 + 9 = 17 cells, so the cursor ends in
  // column 18. A minus sign takes the place of the leading blank.
  EXPECT_EQ(row(1), " 0 -2.5 -1.5E-16");
  EXPECT_EQ(console.cursor_position().col, 18);  // after the trailing blank
}

TEST_F(PrintForm, TheTrailingBlankCountsForTheFitRule) {
  // " 12345 " is 7 wide: at column 74 it would end in column 80 and fits; at
  // column 75 its blank would not, so the whole item moves to the next row.
  console.move_cursor(1, 74);
  print_number(console, Extended::from_double(12345));
  EXPECT_EQ(row(1).substr(73), " 12345");
  console.end_line();
  console.move_cursor(2, 75);
  print_number(console, Extended::from_double(12345));
  EXPECT_EQ(row(3), " 12345");
}

TEST_F(PrintForm, RefusesBeforeWritingAnything) {
  console.put_chars("x");
  // The bits are those of an extended infinity. The number must be turned into text before any
  // output, or the throw would leave part of an item behind the "x".
  EXPECT_THROW(print_number(console, Extended::from_bits(0x7FFF, std::uint64_t{1} << 63)),
               RuntimeErrorRaised);
  EXPECT_EQ(row(1), "x");
  EXPECT_EQ(console.cursor_position().col, 2);
}

TEST(Transcript, ScrolledRowsThenScreenWithoutTrailingBlanks) {
  HeadlessDisplay shown;
  RecordingDisplay display(shown);
  Console console(display);
  console.open_console();
  console.clear_screen();
  for (int i = 1; i <= 26; ++i) {
    console.print_text("line " + std::to_string(i) + "   ");
    console.end_line();
  }
  std::string expected;
  for (int i = 1; i <= 26; ++i) expected += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(display.transcript(console.screen()), expected);
}

}  // namespace
}  // namespace cs
