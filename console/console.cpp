/*
 * Turns text items, zone jumps and line ends into cells and a cursor position in the screen model,
 * then hands the model to the display. The private helpers only change the model, apart from
 * announcing each scroll to the display; the public operations built on them flush once at the
 * end. They share the cursor's `wrap_pending` flag: filling the last cell of the bottom text row
 * leaves the scroll owed until more output, a line end or `settle_wrap` performs it.
 */
#include "console/console.hpp"

#include <algorithm>
#include <cstring>

#include "numbers/number_to_text.hpp"

namespace cs {
namespace {
constexpr int zone_width = 14;
}

void Console::open_console() {
  const DisplayStart start = display_.open();
  screen_.set_width(start.width == 40 ? 40 : 80);
  CursorState& cursor = screen_.cursor();
  cursor.row = std::clamp(start.cursor_row, 1, screen_rows);
  cursor.col = std::clamp(start.cursor_col, 1, screen_.width());
  cursor.wrap_pending = false;
  cursor.visible = false;
  // A start on row 25 scrolls the text area once and puts the cursor at row 24, column 1.
  if (cursor.row > text_rows) new_line();
}

void Console::restore_display() { display_.restore(screen_); }

void Console::clear_screen() {
  for (int row = 1; row <= screen_rows; ++row) {
    std::fill_n(screen_.row_cells(row), screen_.width(), Cell{});
  }
  CursorState& cursor = screen_.cursor();
  cursor.row = 1;
  cursor.col = 1;
  cursor.wrap_pending = false;
  display_.cleared(screen_);
  flush();
}

void Console::print_text(std::string_view text) {
  const int n = static_cast<int>(std::min<std::size_t>(text.size(), 1u << 30));
  if (n == 0) return;
  const int col = screen_.cursor().wrap_pending ? 1 : screen_.cursor().col;
  // At width 80 and column 75, 6 bytes end at column 80 and stay; 7 would reach 81 and start a new
  // row. An item longer than a row gains nothing from moving, so it wraps from where it is.
  if (col + n - 1 > width() && n <= width()) new_line();
  store_bytes(text);
  flush();
}

void Console::next_print_zone() {
  const int col = screen_.cursor().wrap_pending ? 1 : screen_.cursor().col;
  // Zones start at columns 1, 15, 29 and so on: column 20 gives 14 * 1 + 15 = 29, so 9 blanks are
  // written. At width 80 a jump to 71 becomes a new line, since that zone would end at 84.
  const int zone = zone_width * ((col - 1) / zone_width) + zone_width + 1;
  if (zone + zone_width - 1 >= width()) {
    new_line();
  } else {
    static constexpr char blanks[zone_width + 1] = "              ";
    store_bytes(std::string_view(blanks, static_cast<std::size_t>(zone - col)));
  }
  flush();
}

void Console::end_line() {
  new_line();
  flush();
}

void Console::put_chars(std::string_view bytes) {
  if (bytes.empty()) return;
  store_bytes(bytes);
  flush();
}

void Console::settle_wrap() {
  if (!screen_.cursor().wrap_pending) return;
  scroll_text_area();
  flush();
}

CursorPosition Console::cursor_position() const {
  const CursorState& cursor = screen_.cursor();
  return {cursor.row, cursor.wrap_pending ? 1 : cursor.col};
}

void Console::move_cursor(int row, int col) {
  CursorState& cursor = screen_.cursor();
  cursor.row = std::clamp(row, 1, text_rows);
  cursor.col = std::clamp(col, 1, width());
  // Moving away cancels an owed scroll instead of performing it.
  cursor.wrap_pending = false;
  flush();
}

void Console::show_cursor() {
  screen_.cursor().visible = true;
  flush();
}

void Console::hide_cursor() {
  screen_.cursor().visible = false;
  flush();
}

void Console::store_bytes(std::string_view bytes) {
  CursorState& cursor = screen_.cursor();
  const std::size_t count = bytes.size();
  // A run of bytes at a time, up to the end of the row.
  for (std::size_t i = 0; i < count;) {
    if (cursor.wrap_pending) scroll_text_area();
    const auto room = static_cast<std::size_t>(width() - cursor.col + 1);
    const std::size_t n = std::min(room, count - i);
    Cell* const cells = screen_.row_cells(cursor.row) + (cursor.col - 1);
    for (std::size_t k = 0; k < n; ++k) {
      cells[k] = Cell{static_cast<std::uint8_t>(bytes[i + k]), normal_attribute};
    }
    i += n;
    cursor.col += static_cast<int>(n);
    if (cursor.col <= width()) continue;
    cursor.col = 1;
    if (cursor.row < text_rows) {
      // With bytes left the scroll happens now; otherwise it is deferred, so a text ending exactly
      // at the corner keeps the top row visible.
      ++cursor.row;
    } else if (i < count) {
      scroll_text_area();
    } else {
      cursor.wrap_pending = true;
    }
  }
}

void Console::new_line() {
  CursorState& cursor = screen_.cursor();
  // After a full bottom row this scrolls twice in all, leaving a blank row as it would higher up.
  if (cursor.wrap_pending) scroll_text_area();
  cursor.col = 1;
  if (cursor.row < text_rows) {
    ++cursor.row;
  } else {
    scroll_text_area();
  }
}

void Console::scroll_text_area() {
  // The display must see the rows before the top one is overwritten.
  display_.before_scroll(screen_);
  const std::size_t row_bytes = static_cast<std::size_t>(width()) * sizeof(Cell);
  // Source and destination overlap, hence `memmove`; one move suffices only while rows lie back to
  // back, `width()` cells apart.
  std::memmove(screen_.row_cells(1), screen_.row_cells(2),
               row_bytes * (text_rows - 1));
  std::fill_n(screen_.row_cells(text_rows), width(), Cell{});
  CursorState& cursor = screen_.cursor();
  cursor.row = text_rows;
  cursor.col = 1;
  cursor.wrap_pending = false;
}

void print_number(Console& console, Extended x) {
  NumberText t = number_to_text(x);
  // The blank joins the item before the fit test, so it counts towards the length.
  t.bytes[t.length++] = ' ';
  console.print_text(t.view());
}

}  // namespace cs
