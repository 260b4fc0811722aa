/*
 * Checks the exact bytes a `TerminalDisplay` sends for console operations. A `Console` draws
 * through the display into a `RecordingLink`, which keeps each write as a separate string and
 * counts take-overs and hand-backs. Most tests start from a `Fixture` and call `take` between
 * steps, which empties the record, so each expectation covers only the operations since the last
 * one. Expected strings depend on where earlier output left the terminal's cursor, so the steps
 * within a test cannot be reordered freely. The last test checks `terminal_refusal` on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.hpp"
#include "terminal/terminal_session.hpp"
#include "terminal/terminal_display.hpp"

namespace cs {
namespace {

// A terminal that records every write.
class RecordingLink final : public TerminalLink {
 public:
  explicit RecordingLink(TerminalSize size) : size_(size) {}
  TerminalSize size() override { return size_; }
  void take_over() override { ++take_overs; }
  void hand_back() override { ++hand_backs; }
  // Two kinds of failure: `gone` refuses and records nothing, while `fail_next_write` records the
  // bytes and then reports failure. The latter stays set until a test clears it.
  bool write_all(std::string_view bytes) override {
    if (gone) return false;
    writes.emplace_back(bytes);
    return !fail_next_write;
  }
  // Reading the request clears it, so one setting causes one repaint.
  bool take_repaint_request() override {
    const bool asked = repaint;
    repaint = false;
    return asked;
  }
  void set_restore_cursor(int row, int col) override { restore_cursor = {row, col}; }

  std::string take() {
    std::string all;
    for (const std::string& w : writes) all += w;
    writes.clear();
    return all;
  }

  TerminalSize size_;
  std::vector<std::string> writes;
  int take_overs = 0, hand_backs = 0;
  bool repaint = false, fail_next_write = false, gone = false;
  std::pair<int, int> restore_cursor{0, 0};
};

// Member order matters: the display is built on the link and the console on the display. The
// writes of opening and clearing are dropped, so a test starts with a blank screen and an empty
// record, though `take_overs` keeps its count.
struct Fixture {
  explicit Fixture(TerminalSize size = {25, 80}) : link(size), display(link), console(display) {
    console.open_console();
    console.clear_screen();
    link.writes.clear();
  }
  RecordingLink link;
  TerminalDisplay display;
  Console console;
};

// The 100-column terminal still gets an 80-column screen. Opening only sets the pen and hides the
// cursor; erasing waits for `clear_screen`.
TEST(TerminalDisplay, OpenTakesTerminalAndClearErasesAll) {
  RecordingLink link({30, 100});
  TerminalDisplay display(link);
  Console console(display);
  console.open_console();
  EXPECT_EQ(link.take_overs, 1);
  EXPECT_EQ(console.width(), 80);
  EXPECT_EQ(link.take(), "\x1b[0;37;40m\x1b[?25l");
  console.clear_screen();
  console.print_text("Hi");
  ASSERT_EQ(link.writes.size(), 2u) << "one write per operation";
  EXPECT_EQ(link.writes[0], "\x1b[2J");
  EXPECT_EQ(link.writes[1], "\x1b[1;1HHi");
}

TEST(TerminalDisplay, SendsOnlyWhatChanged) {
  Fixture f;
  f.console.print_text("abc");
  EXPECT_EQ(f.link.take(), "\x1b[1;1Habc");
  f.console.print_text("d");  // the terminal's cursor is already there
  EXPECT_EQ(f.link.take(), "d");
  f.console.end_line();  // nothing visible changes
  // A move on its own sends nothing while the cursor is hidden; the position goes out with the
  // next changed cell.
  f.console.move_cursor(5, 5);
  EXPECT_EQ(f.link.take(), "");
  f.console.put_chars("\xFD\xF6");  // CP437 bytes as UTF-8 glyphs
  EXPECT_EQ(f.link.take(), "\x1b[5;5H\xC2\xB2\xC3\xB7");
  f.console.move_cursor(5, 5);
  f.console.put_chars("\xFD");  // same byte again: nothing to send
  EXPECT_EQ(f.link.take(), "");
  f.console.move_cursor(1, 1);
  f.console.put_chars("aXcd");  // one cell differs
  EXPECT_EQ(f.link.take(), "\x1b[1;2HX");
  f.console.move_cursor(2, 1);
  f.console.put_chars(std::string("\x00\x01\x7f", 3));  // empty cell, glyphs of controls
  EXPECT_EQ(f.link.take(), "\r\n \xE2\x98\xBA\xE2\x8C\x82") << "to the next row by CR LF";
}

// Resending "bc" costs two bytes, less than a cursor move. The eleven unchanged cells
// "efghijklmno" cost more than the seven bytes of the move to column 16, so those are jumped over.
// A bare CR is enough to get back to column 1.
TEST(TerminalDisplay, ShortUnchangedRunIsResentInsteadOfMoving) {
  Fixture f;
  f.console.put_chars("abcdefghijklmnop");
  f.link.take();
  f.console.move_cursor(1, 1);
  f.console.put_chars("XbcYefghijklmnoZ");
  EXPECT_EQ(f.link.take(), "\rXbcY\x1b[1;16HZ");
}

TEST(TerminalDisplay, ScrollUsesTheTerminalsScrollOfRowsOneTo24) {
  Fixture f;
  for (int row = 1; row <= 24; ++row) {
    f.console.print_text("row " + std::to_string(row));
    if (row < 24) f.console.end_line();
  }
  f.link.take();
  f.console.end_line();
  ASSERT_EQ(f.link.writes.size(), 1u);
  // Limiting the scroll region to rows 1 to 24 keeps row 25 still while the line feed scrolls.
  // Resetting the region homes the terminal's cursor, which is why "new" needs a full address
  // afterwards.
  EXPECT_EQ(f.link.take(), "\x1b[1;24r\x1b[24;1H\n\x1b[r");
  f.console.print_text("new");
  EXPECT_EQ(f.link.take(), "\x1b[24;1Hnew");
  // A text running over the end of row 24 scrolls in the same write.
  f.console.print_text(std::string(77, 'x') + "yz");
  // The fit rule moves it to a new row first: scroll, then the text.
  EXPECT_EQ(f.link.take(),
            "\x1b[1;24r\x1b[24;1H\n" + std::string(77, 'x') + "yz\x1b[r");
  // After "new" 77 cells were left, too few for the 79 characters. On the fresh row they end at
  // column 79, so "a" lands in column 80.
  f.console.print_text("a");
  EXPECT_EQ(f.link.take(), "\x1b[24;80Ha");
}

// Text is bracketed by hiding and showing the cursor, but a move alone is sent at once without
// hiding it. `restore_cursor` must follow the last position, here column 11 after the ten
// characters of the prompt.
TEST(TerminalDisplay, VisibleCursorIsHiddenWhileWriting) {
  Fixture f;
  f.console.put_chars("Enter a:  ");
  f.console.show_cursor();
  EXPECT_EQ(f.link.take(), "\x1b[1;1HEnter a:  \x1b[?25h")
      << "blanks already shown are resent rather than jumped over";
  f.console.put_chars("1");
  EXPECT_EQ(f.link.take(), "\x1b[?25l1\x1b[?25h");
  f.console.move_cursor(1, 11);
  EXPECT_EQ(f.link.take(), "\x1b[1;11H");
  f.console.hide_cursor();
  EXPECT_EQ(f.link.take(), "\x1b[?25l");
  EXPECT_EQ(f.link.restore_cursor, (std::pair{1, 11}));
}

TEST(TerminalDisplay, FortyColumnsAndNoRowBeyondTheTerminal) {
  // One column short of 80 is enough to fall back to the 40-column screen.
  Fixture f({24, 79});
  EXPECT_EQ(f.console.width(), 40);
  f.console.put_chars(std::string(40, 'a'));  // fills row 1, cursor to row 2
  EXPECT_EQ(f.link.take(), "\x1b[1;1H" + std::string(40, 'a'));
  f.console.put_chars("b");
  // The terminal is wider than the screen, so it does not wrap after column 40; CR LF takes it to
  // row 2.
  EXPECT_EQ(f.link.take(), "\r\nb");
  // A 24-row terminal has no row 25: a repaint never addresses it, and
  // scrolling still uses rows 1..24.
  Fixture g({24, 40});
  g.link.repaint = true;
  g.console.put_chars("c");
  std::string out = g.link.take();
  EXPECT_NE(out.find("\x1b[24;1H"), std::string::npos);
  EXPECT_EQ(out.find("\x1b[25;"), std::string::npos);
  g.console.move_cursor(24, 1);
  g.console.end_line();
  EXPECT_EQ(g.link.take(), "\x1b[1;24r\x1b[24;1H\n\x1b[r");
}

TEST(TerminalDisplay, RepaintRequestSendsTheWholeScreen) {
  Fixture f({25, 80});
  f.console.print_text("kept");
  f.link.take();
  f.link.repaint = true;
  f.console.show_cursor();
  const std::string out = f.link.take();
  // `rfind` with position 0 can match only at the start, so this tests a prefix: pen, hidden
  // cursor, then row 1 from its first column.
  EXPECT_EQ(out.rfind("\x1b[0;37;40m\x1b[?25l\x1b[1;1Hkept", 0), 0u) << out;
  EXPECT_NE(out.find("\x1b[25;1H"), std::string::npos) << "row 25 is repainted";
  EXPECT_TRUE(out.ends_with("\x1b[1;5H\x1b[?25h")) << out;
}

TEST(TerminalDisplay, RestoreResetsAndHandsBack) {
  Fixture f;
  f.console.print_text("DONE");
  f.console.end_line();
  f.link.take();
  f.console.restore_display();
  // Resetting the scroll region homes the cursor to row 1, and CR LF then reaches row 2, where
  // `end_line` left the screen's cursor.
  EXPECT_EQ(f.link.take(), "\x1b[0m\x1b[r\r\n\x1b[?25h");
  EXPECT_EQ(f.link.hand_backs, 1);
  // Output after the hand-back (an error report) takes the pen again, and
  // the second restore hands back once more.
  f.console.put_chars("Error");
  f.console.restore_display();
  // "Error" needs no address because the first restore left the terminal at row 2, column 1. The
  // region reset homes the cursor again, so the second restore addresses column 6, just after the
  // text.
  EXPECT_EQ(f.link.take(), "\x1b[0;37;40m\x1b[?25lError\x1b[0m\x1b[r\x1b[2;6H\x1b[?25h");
}

TEST(TerminalDisplay, StopsWritingWhenTheTerminalIsGone) {
  Fixture f;
  // One failed write is enough to disconnect the display for good. Later text and the restore
  // sequence are then dropped, yet the hand-back still happens.
  f.link.fail_next_write = true;
  f.console.print_text("lost");
  EXPECT_FALSE(f.display.connected());
  f.link.writes.clear();
  f.console.print_text("more");
  f.console.restore_display();
  EXPECT_TRUE(f.link.writes.empty());
  EXPECT_EQ(f.link.hand_backs, 1) << "the modes are still handed back";
}

// The smallest accepted size is 24 rows by 40 columns; one row or one column less is refused. A
// missing or empty terminal name is accepted, while "dumb" is refused with a message that must fit
// on one line.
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
