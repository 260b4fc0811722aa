// The terminal display's output, operation by operation, on a terminal
// emulator: after each operation the emulator shows the screen model, the
// operation sent at most one write, and its bytes stay within the budget
// of display_byte_budget.hpp.
#include <gtest/gtest.h>

#include <string>

#include "console/console.hpp"
#include "display_byte_budget.hpp"
#include "emulator_link.hpp"
#include "terminal/terminal_display.hpp"
#include "terminal/terminal_sequences.hpp"

namespace cs {
namespace {

struct Screen {
  explicit Screen(TerminalSize size = {25, 80}, bool cleared = true)
      : link(size.rows, size.cols), display(link), console(display) {
    link.scribble("earlier output\r\nof the shell");
    if (!cleared) return;
    console.open_console();
    console.clear_screen();
    link.take();
  }
  EmulatorLink link;
  TerminalDisplay display;
  Console console;
};

// Runs one console operation and checks the three rules.
template <class Operation>
::testing::AssertionResult within(Screen& s, std::size_t budget, Operation operation) {
  const int writes_before = s.link.writes;
  operation(s.console);
  const std::string sent = s.link.take();
  if (s.link.writes - writes_before > 1) {
    return ::testing::AssertionFailure() << s.link.writes - writes_before << " writes";
  }
  if (sent.size() > budget) {
    return ::testing::AssertionFailure() << sent.size() << " bytes, budget " << budget;
  }
  return emulator_shows_model(s.link, s.console);
}

TEST(DisplayBudget, OpenClearAndFirstText) {
  Screen s({30, 100}, false);
  // Opening claims nothing about what the terminal shows until the first
  // clear: only its bytes count.
  s.console.open_console();
  EXPECT_EQ(s.link.writes, 1);
  EXPECT_LE(s.link.take().size(), budget::open);
  EXPECT_FALSE(s.link.visible);
  EXPECT_EQ(s.link.take_overs, 1);
  EXPECT_EQ(s.console.width(), 80);
  EXPECT_TRUE(within(s, budget::clear, [](Console& c) { c.clear_screen(); }));
  EXPECT_TRUE(within(s, budget::first_text, [](Console& c) { c.print_text("Hi"); }));
}

TEST(DisplayBudget, OnlyWhatChangedIsSent) {
  Screen s;
  EXPECT_TRUE(within(s, budget::text_after_move, [](Console& c) { c.print_text("abc"); }));
  EXPECT_TRUE(within(s, budget::text_in_place, [](Console& c) { c.print_text("d"); }));
  // Nothing visible changes: nothing is sent.
  EXPECT_TRUE(within(s, 0, [](Console& c) { c.end_line(); }));
  EXPECT_TRUE(within(s, 0, [](Console& c) { c.move_cursor(5, 5); }));
  EXPECT_TRUE(within(s, budget::glyphs_after_move, [](Console& c) { c.put_chars("\xFD\xF6"); }));
  EXPECT_TRUE(within(s, 0, [](Console& c) {
    c.move_cursor(5, 5);
    c.put_chars("\xFD");  // the same byte again
  }));
  EXPECT_TRUE(within(s, budget::one_changed_cell, [](Console& c) {
    c.move_cursor(1, 1);
    c.put_chars("aXcd");
  }));
  EXPECT_TRUE(within(s, budget::next_row_glyphs, [](Console& c) {
    c.move_cursor(2, 1);
    c.put_chars(std::string("\x00\x01\x7f", 3));  // an empty cell, glyphs of controls
  }));
}

TEST(DisplayBudget, ShortUnchangedRunsAreSentAgainRatherThanJumped) {
  Screen s;
  s.console.put_chars("abcdefghijklmnop");
  s.link.take();
  EXPECT_TRUE(within(s, budget::scattered_changes, [](Console& c) {
    c.move_cursor(1, 1);
    c.put_chars("XbcYefghijklmnoZ");
  }));
}

TEST(DisplayBudget, ScrollingUsesTheTerminalsOwnScroll) {
  Screen s;
  for (int row = 1; row <= 24; ++row) {
    s.console.print_text("row " + std::to_string(row));
    if (row < 24) s.console.end_line();
  }
  s.link.take();
  EXPECT_TRUE(within(s, budget::scroll, [](Console& c) { c.end_line(); }));
  EXPECT_TRUE(within(s, budget::text_after_scroll, [](Console& c) { c.print_text("new"); }));
  // The fit rule moves the text to a new row first: a scroll, then the
  // text, in the same write.
  EXPECT_TRUE(within(s, budget::scroll_and_long_text,
                     [](Console& c) { c.print_text(std::string(77, 'x') + "yz"); }));
  EXPECT_TRUE(within(s, budget::last_cell, [](Console& c) { c.print_text("a"); }));
}

// Typing where the shown cursor stands leaves it shown; text anywhere else
// is written with it hidden, so that it is not seen jumping about.
TEST(DisplayBudget, AShownCursorIsHiddenOnlyToWriteElsewhere) {
  Screen s;
  EXPECT_TRUE(within(s, budget::prompt, [](Console& c) { c.put_chars("Enter a:  "); }));
  EXPECT_TRUE(within(s, budget::cursor_show, [](Console& c) { c.show_cursor(); }));
  EXPECT_TRUE(within(s, budget::echo_with_cursor, [](Console& c) { c.put_chars("1"); }));
  EXPECT_TRUE(s.link.visible);
  // Text too long for the rest of the row goes to the next: the cursor is
  // hidden before the move there, and shown again after the text.
  s.console.print_text(std::string(70, 'x'));
  const std::string sent = s.link.take();
  EXPECT_EQ(sent.substr(0, seq::cursor_hide.size()), seq::cursor_hide);
  EXPECT_LE(sent.size(), budget::text_elsewhere_with_cursor);
  EXPECT_TRUE(emulator_shows_model(s.link, s.console));
  EXPECT_TRUE(s.link.visible);
  EXPECT_TRUE(within(s, budget::cursor_move, [](Console& c) { c.move_cursor(1, 11); }));
  EXPECT_TRUE(within(s, budget::cursor_hide, [](Console& c) { c.hide_cursor(); }));
  EXPECT_EQ(s.link.restore_sequence, seq::restore_sequence(1, 11));
}

TEST(DisplayBudget, FortyColumnsAndNoRowBeyondTheTerminal) {
  Screen s({24, 79});
  EXPECT_EQ(s.console.width(), 40);
  EXPECT_TRUE(within(s, budget::forty_cells, [](Console& c) { c.put_chars(std::string(40, 'a')); }));
  EXPECT_TRUE(within(s, budget::next_row_byte, [](Console& c) { c.put_chars("b"); }));
  // A 24-row terminal has no row 25: a repaint never addresses it, and
  // scrolling still uses rows 1 to 24.
  Screen t({24, 40});
  t.link.repaint = true;
  t.console.put_chars("c");
  const std::string out = t.link.take();
  EXPECT_EQ(out.find("\x1b[25;"), std::string::npos) << "nothing beyond the terminal";
  EXPECT_TRUE(emulator_shows_model(t.link, t.console));
  EXPECT_TRUE(within(t, budget::scroll, [](Console& c) {
    c.move_cursor(24, 1);
    c.end_line();
  }));
}

TEST(DisplayBudget, ARepaintRequestSendsTheWholeScreen) {
  Screen s;
  s.console.print_text("kept");
  s.link.take();
  s.link.scribble("\x1b[H\x1b[0mjunk\x1b[25;70Hmore junk\x1b[12;30H");
  s.link.repaint = true;
  EXPECT_TRUE(within(s, budget::repaint_80x25, [](Console& c) { c.show_cursor(); }));
}

TEST(DisplayBudget, RestoreResetsAndHandsBack) {
  Screen s;
  s.console.print_text("DONE");
  s.console.end_line();
  s.link.take();
  s.console.restore_display();
  const std::string out = s.link.take();
  EXPECT_LE(out.size(), budget::restore);
  EXPECT_EQ(s.link.hand_backs, 1);
  EXPECT_TRUE(s.link.visible);
  EXPECT_EQ(s.link.cursor().row + 1, 2) << "below the transcript";
  EXPECT_EQ(s.link.cursor().col + 1, 1);
  // Output after the hand-back (an error report) takes the pen again, and
  // a second restore hands back once more.
  s.console.put_chars("Error");
  EXPECT_LE(s.link.take().size(), budget::write_after_restore);
  EXPECT_TRUE(s.link.glyph_at(2, 1) == U'E' && s.link.light_grey_on_black(2, 5));
  s.console.restore_display();
  EXPECT_LE(s.link.take().size(), budget::restore_again);
  EXPECT_EQ(s.link.hand_backs, 2);
  EXPECT_TRUE(s.link.visible);
  EXPECT_EQ(s.link.cursor().row + 1, 2);
  EXPECT_EQ(s.link.cursor().col + 1, 6);
}

TEST(DisplayBudget, NothingIsWrittenOnceTheTerminalIsGone) {
  Screen s;
  s.link.fail_next_write = true;
  s.console.print_text("lost");
  EXPECT_FALSE(s.display.connected());
  const int writes = s.link.writes;
  s.console.print_text("more");
  s.console.restore_display();
  EXPECT_EQ(s.link.writes, writes);
  EXPECT_EQ(s.link.hand_backs, 1) << "the modes are still handed back";
}

}  // namespace
}  // namespace cs
