// The display back end for a real terminal.
//
// The terminal shows the console's 25 rows of W cells at its top left:
// code page 437 bytes as their Unicode glyphs in UTF-8, light grey on
// black. The display keeps a copy of what the terminal shows, so each
// operation sends only the cells that changed, a scroll of the text area is
// the terminal's own scroll of rows 1 to 24, and each operation's output
// goes out in one write. Rows below 25 and columns right of W are never
// written, except that clearing the screen clears the whole terminal.
// Nothing is written beyond the terminal's own size. When the terminal is
// taken, what an earlier program may have left set (a scrolling region,
// origin mode, margins, another character set) is put right first.
//
// A batch that a signal made stale before it was written (a stop and
// continue, a size change) is replaced by a full repaint of the screen in
// the same operation, so the screen is right as soon as the program runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/display.hpp"
#include "console/console.hpp"
#include "host/terminal_link.hpp"

namespace cs {

// The console's width on a terminal of this many columns: 80 when it has at
// least 80, 40 otherwise.
int console_width_for(int terminal_columns);

class TerminalDisplay final : public Display {
 public:
  explicit TerminalDisplay(TerminalLink& link) : link_(link) {}

  DisplayStart open() override;
  void before_scroll(const ScreenModel& screen) override;
  void cleared(const ScreenModel& screen) override;
  void show(const ScreenModel& screen) override;
  void restore(const ScreenModel& screen) override;

  // False once the terminal has gone away; nothing is written after that.
  bool connected() const { return !gone_; }

 private:
  void send_changed_cells(const ScreenModel& screen);
  void send_row_changes(const ScreenModel& screen, int row, int last_col);
  // Where the terminal's cursor stands for the model's cursor.
  CursorPosition terminal_cursor(const ScreenModel& screen) const;
  void catch_up_with_repaint_request();
  void place_cursor(const ScreenModel& screen);
  void end_scroll_region();
  void use_pen();
  void hide_terminal_cursor();
  void move_to(int row, int col);
  std::optional<std::size_t> resend_cost(int row, int from, int to);
  void resend(int row, int from, int to);
  void forget_terminal_state();
  // Sends the batch; false when it was stale and nothing was written.
  bool flush();
  // The bytes of `show` (or, with `restoring`, of `restore`) for the screen.
  void build_show(const ScreenModel& screen, bool restoring);

  Cell& shadow(int row, int col) {
    return shadow_[static_cast<std::size_t>((row - 1) * width_ + (col - 1))];
  }

  TerminalLink& link_;
  TerminalSize size_{};
  int width_ = 80;
  // What the terminal shows in rows 1..25, columns 1..W. A cell whose
  // attribute is 0 (never used by the console) is not known.
  std::vector<Cell> shadow_;
  // The terminal's own state as far as it is known. A row of 0 means the
  // cursor position is not known.
  int term_row_ = 0;
  int term_col_ = 0;
  bool term_cursor_visible_ = true;
  bool pen_set_ = false;
  bool scroll_region_set_ = false;
  bool gone_ = false;
  // Between open and restore: output processing is off, so CR and LF do
  // nothing but move the cursor.
  bool raw_ = false;
  // The batch being built erases the whole terminal.
  bool batch_erases_ = false;
  // Where the restore sequence the link holds leaves the cursor.
  CursorPosition restore_at_{-1, -1};
  std::string out_;
};

}  // namespace cs
