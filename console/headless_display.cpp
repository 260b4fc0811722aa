/*
 * Builds a plain-text transcript of a run: the top row is saved as text just before each scroll,
 * and the rows still on screen are added when the transcript is asked for.
 */
#include "console/headless_display.hpp"

#include "console/cp437.hpp"

namespace cs {

std::string HeadlessDisplay::row_text(const ScreenModel& screen, int row) {
  const Cell* cells = screen.row_cells(row);
  // Trailing blanks and zero cells are both trimmed, so a row holding nothing else becomes an
  // empty string.
  int last = screen.width();
  while (last > 0 && (cells[last - 1].ch == blank || cells[last - 1].ch == 0)) --last;
  std::string text;
  for (int col = 0; col < last; ++col) {
    const Utf8Glyph& glyph = cp437_glyph(cells[col].ch);
    text.append(glyph.bytes, glyph.length);
  }
  return text;
}

void HeadlessDisplay::before_scroll(const ScreenModel& screen) {
  scrolled_off_.push_back(row_text(screen, 1));
}

std::string HeadlessDisplay::transcript(const ScreenModel& screen) const {
  std::string out;
  for (const std::string& row : scrolled_off_) {
    out += row;
    out += '\n';
  }
  int last_row = screen_rows;
  while (last_row > 0 && row_text(screen, last_row).empty()) --last_row;
  for (int row = 1; row <= last_row; ++row) {
    out += row_text(screen, row);
    out += '\n';
  }
  return out;
}

}  // namespace cs
