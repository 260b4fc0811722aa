#include "console/row_text.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "console/cp437.hpp"

namespace cs {
namespace {

bool is_blank(Cell cell) { return cell.ch == blank || cell.ch == 0; }

// The cells of a row up to its last one that is not blank (byte 0 is an
// empty cell, a blank too): four cells at a time over the blank end of the
// row, where a cell's byte with bit 5 set is 0x20 exactly when it is 0x20
// or 0.
std::size_t used_length(const Cell* cells, int width) {
  static_assert(sizeof(Cell) == 2 && offsetof(Cell, ch) == 0);
  constexpr std::uint64_t bytes = 0x00FF00FF00FF00FF;  // each cell's byte (lowest first)
  constexpr std::uint64_t blanks = 0x0020002000200020;
  auto last = static_cast<std::size_t>(width);
  for (std::uint64_t four; last >= 4; last -= 4) {
    std::memcpy(&four, cells + last - 4, sizeof four);
    if (((four & bytes) | blanks) != blanks) break;
  }
  while (last > 0 && is_blank(cells[last - 1])) --last;
  return last;
}

}  // namespace

void append_cells_utf8(std::string& out, const Cell* cells, std::size_t count) {
  // Room for the longest glyphs, each glyph's four bytes copied whole, then
  // the text cut back to what the glyphs took.
  const std::size_t start = out.size();
  out.resize(start + count * sizeof(Utf8Glyph::bytes));
  char* p = out.data() + start;
  for (std::size_t i = 0; i < count; ++i) {
    const Utf8Glyph& glyph = cp437_glyph(cells[i].ch);
    std::memcpy(p, glyph.bytes, sizeof glyph.bytes);
    p += glyph.length;
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
}

std::string row_text(const ScreenModel& screen, int row) {
  std::string text;
  const Cell* cells = screen.row_cells(row);
  append_cells_utf8(text, cells, used_length(cells, screen.width()));
  return text;
}

void append_row_line(std::string& out, const ScreenModel& screen, int row) {
  const Cell* cells = screen.row_cells(row);
  append_cells_utf8(out, cells, used_length(cells, screen.width()));
  out += '\n';
}

bool row_is_blank(const ScreenModel& screen, int row) {
  return used_length(screen.row_cells(row), screen.width()) == 0;
}

}  // namespace cs
