#include "console/row_text.hpp"

#include "console/cp437.hpp"

namespace cs {

void append_cells_utf8(std::string& out, const Cell* cells, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const Utf8Glyph& glyph = cp437_glyph(cells[i].ch);
    out.append(glyph.bytes, glyph.length);
  }
}

std::string row_text(const ScreenModel& screen, int row) {
  const Cell* cells = screen.row_cells(row);
  std::size_t last = static_cast<std::size_t>(screen.width());
  while (last > 0 && (cells[last - 1].ch == blank || cells[last - 1].ch == 0)) --last;
  std::string text;
  append_cells_utf8(text, cells, last);
  return text;
}

}  // namespace cs
