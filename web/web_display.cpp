/*
 * Keeps the page's rows in step with the console's screen model while sending as little as
 * possible. shown_ mirrors what the page has: show and restore compare the model with it and send
 * only rows that differ, then the cursor if it changed. Scrolls and clears are applied to the page
 * and to shown_ alike, so the next comparison starts from the truth. open must run first, because
 * it sizes shown_.
 */
#include "web/web_display.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "console/row_text.hpp"
#include "web/page_link.hpp"

namespace cs::web {

DisplayStart WebDisplay::open() {
  // Any answer but 40 counts as 80, so the buffer and the page calls only ever see these two
  // widths.
  width_ = page_width() == 40 ? 40 : 80;
  shown_.assign(static_cast<std::size_t>(screen_rows * width_), Cell{});
  cursor_at_ = {0, 0};
  cursor_visible_ = false;
  page_clear();
  page_set_cursor(1, 1, false);
  return {width_, 1, 1};
}

void WebDisplay::send_changed_rows(const ScreenModel& screen) {
  const std::size_t row_bytes = static_cast<std::size_t>(width_) * sizeof(Cell);
  std::string text;
  for (int row = 1; row <= screen_rows; ++row) {
    Cell* shown = &shown_[static_cast<std::size_t>((row - 1) * width_)];
    const Cell* model = screen.row_cells(row);
    if (std::memcmp(shown, model, row_bytes) == 0) continue;
    text.clear();
    append_cells_utf8(text, model, static_cast<std::size_t>(width_));
    page_set_row(row, text);
    std::memcpy(shown, model, row_bytes);
  }
}

void WebDisplay::send_cursor(const ScreenModel& screen, bool visible) {
  const CursorPosition at = shown_cursor(screen);
  if (visible == cursor_visible_ && at.row == cursor_at_.row && at.col == cursor_at_.col) return;
  page_set_cursor(at.row, at.col, visible);
  cursor_at_ = at;
  cursor_visible_ = visible;
}

void WebDisplay::before_scroll(const ScreenModel& screen) {
  // Pending changes go out while the rows still have their old numbers; otherwise a change to the
  // top row would scroll away unseen.
  send_changed_rows(screen);
  page_scroll_text_area();
  const auto row_cells = static_cast<std::ptrdiff_t>(width_);
  // At width 80, cells 80 to 1919 (rows 2 to 24) move to 0 to 1839, and 1840 to 1919 become blank.
  // Row 25 is left alone.
  std::move(shown_.begin() + row_cells, shown_.begin() + row_cells * text_rows, shown_.begin());
  std::fill(shown_.begin() + row_cells * (text_rows - 1), shown_.begin() + row_cells * text_rows,
            Cell{});
}

void WebDisplay::cleared(const ScreenModel&) {
  page_clear();
  std::fill(shown_.begin(), shown_.end(), Cell{});
}

void WebDisplay::show(const ScreenModel& screen) {
  send_changed_rows(screen);
  send_cursor(screen, screen.cursor().visible);
}

// The screen keeps the transcript; as on the terminal, the cursor is shown
// below it once the run is over.
void WebDisplay::restore(const ScreenModel& screen) {
  send_changed_rows(screen);
  send_cursor(screen, true);
}

}  // namespace cs::web
