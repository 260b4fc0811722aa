// The screen as plain data: 25 rows of cells and the cursor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cs {

inline constexpr int screen_rows = 25;  // rows of the screen
inline constexpr int text_rows = 24;    // rows 1..24 form the text area
inline constexpr std::uint8_t normal_attribute = 7;  // light grey on black
inline constexpr std::uint8_t blank = 0x20;

struct Cell {
  std::uint8_t ch = blank;
  std::uint8_t attr = normal_attribute;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct CursorState {
  int row = 1;  // 1..25 (1..24 once the console is open)
  int col = 1;  // 1..width
  bool wrap_pending = false;
  bool visible = false;
  friend bool operator==(const CursorState&, const CursorState&) = default;
};

struct CursorPosition {
  int row;
  int col;
};

// 25 rows of `width` cells, rows and columns counted from 1.
class ScreenModel {
 public:
  explicit ScreenModel(int width = 80) { set_width(width); }

  void set_width(int width) {
    width_ = width;
    cells_.assign(static_cast<std::size_t>(screen_rows * width), Cell{});
  }
  int width() const { return width_; }

  Cell& at(int row, int col) {
    return cells_[static_cast<std::size_t>((row - 1) * width_ + (col - 1))];
  }
  const Cell& at(int row, int col) const {
    return cells_[static_cast<std::size_t>((row - 1) * width_ + (col - 1))];
  }
  const Cell* row_cells(int row) const { return &at(row, 1); }
  Cell* row_cells(int row) { return &at(row, 1); }

  CursorState& cursor() { return cursor_; }
  const CursorState& cursor() const { return cursor_; }

 private:
  int width_ = 80;
  std::vector<Cell> cells_;
  CursorState cursor_;
};

// Where a display that wraps as a terminal does shows the cursor: a pending
// wrap leaves it on the last cell written, row 24, column W.
inline CursorPosition shown_cursor(const ScreenModel& screen) {
  const CursorState& cursor = screen.cursor();
  if (cursor.wrap_pending) return {text_rows, screen.width()};
  return {cursor.row, cursor.col};
}

}  // namespace cs
