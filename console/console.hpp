// The character screen the whole transcript is written on.
//
// The tutor writes items (texts, numbers, jumps to the next print zone) and
// ends lines; the console decides where each item lands: an item is kept
// whole on one row where it can be, writing wraps at the right margin and
// scrolls at the bottom of the text area (rows 1 to 24). Row 25 lies
// outside the text area and is only ever blanked by `clear_screen`.
//
// Every public operation tells the display once, at its end, so a display
// back end can send one batch of output per operation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/display.hpp"
#include "runtime/extended.hpp"

namespace cs {

class Console {
 public:
  explicit Console(Display& display) : display_(display) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Sets up the model from the display: width and cursor position. Hides
  // the cursor. Called once, before the tutor's first statement.
  void open_console();
  // Hands the display back; the screen keeps its contents.
  void restore_display();

  void clear_screen();
  // Writes a text as one item under the fit rule.
  void print_text(std::string_view text);
  void next_print_zone();
  void end_line();
  // Stores bytes at the cursor with wrapping, without the fit rule. No byte
  // has a control meaning.
  void put_chars(std::string_view bytes);

  void settle_wrap();
  CursorPosition cursor_position() const;
  void move_cursor(int row, int col);
  void show_cursor();
  void hide_cursor();

  int width() const { return screen_.width(); }
  const ScreenModel& screen() const { return screen_; }

 private:
  void store_bytes(std::string_view bytes);
  void new_line();
  void scroll_text_area();
  void flush() { display_.show(screen_); }

  Display& display_;
  ScreenModel screen_;
};

// Writes the print form of a number (its string form and one blank) as one
// output item.
void print_number(Console& console, Extended x);

}  // namespace cs
