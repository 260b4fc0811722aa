#include "terminal/terminal_display.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

#include "console/cp437.hpp"
#include "console/row_text.hpp"
#include "terminal/terminal_sequences.hpp"

namespace cs {
namespace {

constexpr Cell unknown_cell{0, 0};

static_assert(std::has_unique_object_representations_v<Cell>,
              "rows are compared with memcmp");

std::size_t glyph_length(std::uint8_t byte) { return cp437_glyph(byte).length; }

// Byte 0 and the blank look the same: an empty cell.
bool looks_same(Cell shown, Cell wanted) {
  if (shown.attr != wanted.attr) return false;
  return shown.ch == wanted.ch || ((shown.ch == 0 || shown.ch == blank) &&
                                   (wanted.ch == 0 || wanted.ch == blank));
}

// Sending a few known cells again is cheaper than a cursor move over them.
constexpr std::size_t resend_limit = 6;

}  // namespace

int console_width_for(int terminal_columns) { return terminal_columns >= 80 ? 80 : 40; }

DisplayStart TerminalDisplay::open() {
  size_ = link_.size();
  width_ = console_width_for(size_.cols);
  // The terminal's contents are left as they are until the console writes:
  // taken to be blank, like the fresh model.
  shadow_.assign(static_cast<std::size_t>(screen_rows * width_), Cell{});
  restore_at_ = {0, 0};
  link_.set_restore_sequence(seq::restore_sequence(0, 0));
  link_.take_over();
  raw_ = true;
  term_row_ = 0;
  term_cursor_visible_ = true;
  pen_set_ = false;
  for (;;) {
    out_ += seq::take_over_reset;
    scroll_region_set_ = false;
    use_pen();
    hide_terminal_cursor();
    if (flush()) break;
    // Stale already: what the terminal shows is not known any more.
    forget_terminal_state();
  }
  return {width_, 1, 1};
}

void TerminalDisplay::forget_terminal_state() {
  size_ = link_.size();
  std::fill(shadow_.begin(), shadow_.end(), unknown_cell);
  term_row_ = 0;
  term_cursor_visible_ = true;
  pen_set_ = false;
  scroll_region_set_ = false;
}

void TerminalDisplay::use_pen() {
  if (pen_set_) return;
  out_ += seq::pen_light_grey_on_black;
  pen_set_ = true;
}

void TerminalDisplay::hide_terminal_cursor() {
  if (!term_cursor_visible_) return;
  out_ += seq::cursor_hide;
  term_cursor_visible_ = false;
}

// The bytes that resend the known cells [from, to) of a row, or nothing
// when one of them is not known or they cost more than a cursor move.
std::optional<std::size_t> TerminalDisplay::resend_cost(int row, int from, int to) {
  if (!pen_set_ || term_cursor_visible_) return std::nullopt;
  std::size_t bytes = 0;
  for (int c = from; c < to; ++c) {
    if (shadow(row, c).attr == 0) return std::nullopt;
    bytes += glyph_length(shadow(row, c).ch);
    if (bytes > resend_limit) return std::nullopt;
  }
  return bytes;
}

void TerminalDisplay::resend(int row, int from, int to) {
  if (to > from) append_cells_utf8(out_, &shadow(row, from), static_cast<std::size_t>(to - from));
}

void TerminalDisplay::move_to(int row, int col) {
  if (term_row_ == row && term_col_ == col) return;
  if (term_row_ == row && col > term_col_ && resend_cost(row, term_col_, col)) {
    // A short step right over cells the terminal already shows.
    resend(row, term_col_, col);
  } else if (raw_ && term_row_ == row && col == 1) {
    out_ += seq::carriage_return;
  } else if (raw_ && term_row_ > 0 && term_row_ + 1 == row && row <= text_rows &&
             (col == 1 || resend_cost(row, 1, col))) {
    // To the next row above the bottom of the text area, where LF cannot
    // scroll.
    out_ += seq::carriage_return;
    out_ += seq::line_feed;
    resend(row, 1, col);
  } else {
    seq::append_cursor_position(out_, row, col);
  }
  term_row_ = row;
  term_col_ = col;
}

void TerminalDisplay::send_changed_cells(const ScreenModel& screen) {
  const int last_row = std::min(screen_rows, size_.rows);
  const int last_col = std::min(width_, size_.cols);
  const std::size_t row_bytes = static_cast<std::size_t>(last_col) * sizeof(Cell);
  for (int row = 1; row <= last_row; ++row) {
    if (std::memcmp(&shadow(row, 1), screen.row_cells(row), row_bytes) == 0) continue;
    send_row_changes(screen, row, last_col);
  }
}

// Sends the changed cells of one row. A short run of unchanged cells
// between two changes is sent again when that costs fewer bytes than a
// cursor move over it.
void TerminalDisplay::send_row_changes(const ScreenModel& screen, int row, int last_col) {
  const Cell* model = screen.row_cells(row);
  auto changed = [&](int col) { return !looks_same(shadow(row, col), model[col - 1]); };
  int col = 1;
  while (col <= last_col) {
    if (!changed(col)) {
      ++col;
      continue;
    }
    use_pen();
    // Text where the shown cursor stands is written as typing is, the
    // cursor moving on with it; before a move elsewhere it is hidden, so
    // that it is not seen jumping about the screen.
    if (!term_cursor_visible_ || term_row_ != row || term_col_ != col) {
      hide_terminal_cursor();
      move_to(row, col);
    }
    for (;;) {
      append_cells_utf8(out_, &model[col - 1], 1);
      shadow(row, col) = model[col - 1];
      ++term_col_;
      if (col == size_.cols) term_row_ = 0;  // the terminal's own wrap state
      ++col;
      if (col > last_col) break;
      if (changed(col)) continue;
      // Look past the unchanged run: resend it if that is cheaper.
      int next = col;
      std::size_t gap_bytes = 0;
      while (next <= last_col && !changed(next)) gap_bytes += glyph_length(model[next++ - 1].ch);
      if (next > last_col || gap_bytes > resend_limit) break;
    }
  }
}

void TerminalDisplay::end_scroll_region() {
  if (!scroll_region_set_) return;
  out_ += seq::scroll_region_reset;
  scroll_region_set_ = false;
  term_row_ = 1;  // the reset homes the cursor
  term_col_ = 1;
}

void TerminalDisplay::before_scroll(const ScreenModel& screen) {
  if (gone_) return;
  catch_up_with_repaint_request();
  send_changed_cells(screen);
  Cell* first = &shadow(1, 1);
  const std::size_t row_cells = static_cast<std::size_t>(width_);
  if (size_.rows < text_rows) {
    // No room for a scrolling region of rows 1..24: repaint instead.
    std::fill(first, first + row_cells * text_rows, unknown_cell);
    return;
  }
  use_pen();  // the row scrolled in takes the pen's background
  hide_terminal_cursor();
  if (!scroll_region_set_) {
    out_ += seq::scroll_region_text_area;
    scroll_region_set_ = true;
    term_row_ = 1;
    term_col_ = 1;
  }
  if (term_row_ != text_rows) move_to(text_rows, 1);
  out_ += seq::line_feed;
  std::memmove(first, first + row_cells, row_cells * (text_rows - 1) * sizeof(Cell));
  std::fill(&shadow(text_rows, 1), &shadow(text_rows, 1) + row_cells, Cell{});
}

void TerminalDisplay::cleared(const ScreenModel&) {
  if (gone_) return;
  catch_up_with_repaint_request();
  use_pen();  // the erase takes the pen's background
  out_ += seq::erase_display;
  batch_erases_ = true;
  std::fill(shadow_.begin(), shadow_.end(), Cell{});
}

CursorPosition TerminalDisplay::terminal_cursor(const ScreenModel& screen) const {
  const CursorPosition at = shown_cursor(screen);
  return {std::min(at.row, size_.rows), std::min(at.col, size_.cols)};
}

void TerminalDisplay::catch_up_with_repaint_request() {
  if (link_.take_repaint_request()) forget_terminal_state();
}

void TerminalDisplay::place_cursor(const ScreenModel& screen) {
  const CursorPosition at = terminal_cursor(screen);
  if (at.row != restore_at_.row || at.col != restore_at_.col) {
    restore_at_ = at;
    link_.set_restore_sequence(seq::restore_sequence(at.row, at.col));
  }
  if (!screen.cursor().visible) {
    hide_terminal_cursor();
    return;
  }
  move_to(at.row, at.col);
  if (!term_cursor_visible_) {
    out_ += seq::cursor_show;
    term_cursor_visible_ = true;
  }
}

void TerminalDisplay::build_show(const ScreenModel& screen, bool restoring) {
  send_changed_cells(screen);
  end_scroll_region();
  if (!restoring) {
    place_cursor(screen);
    return;
  }
  out_ += seq::pen_reset;
  pen_set_ = false;
  out_ += seq::scroll_region_reset;
  term_row_ = 1;
  term_col_ = 1;
  const CursorPosition at = terminal_cursor(screen);
  move_to(at.row, at.col);
  out_ += seq::cursor_show;
  term_cursor_visible_ = true;
}

void TerminalDisplay::show(const ScreenModel& screen) {
  if (gone_) return;
  catch_up_with_repaint_request();
  for (;;) {
    build_show(screen, false);
    if (flush()) return;
  }
}

void TerminalDisplay::restore(const ScreenModel& screen) {
  if (!gone_) {
    catch_up_with_repaint_request();
    for (;;) {
      build_show(screen, true);
      if (flush()) break;
    }
  }
  link_.hand_back();
  raw_ = false;
}

bool TerminalDisplay::flush() {
  const bool erases = std::exchange(batch_erases_, false);
  if (out_.empty() || gone_) {
    out_.clear();
    return true;
  }
  const Sent sent = link_.send(out_);
  out_.clear();
  if (sent == Sent::gone) gone_ = true;
  if (sent != Sent::repaint_first) return true;
  // Stale: nothing was written. The next batch repaints every cell, after
  // the erase this one held.
  forget_terminal_state();
  if (erases) {
    use_pen();
    out_ += seq::erase_display;
    std::fill(shadow_.begin(), shadow_.end(), Cell{});
  }
  return false;
}

}  // namespace cs
