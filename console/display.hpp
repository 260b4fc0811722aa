// The interface between the screen model and whatever shows it.
//
// The console keeps the whole screen as plain data (`ScreenModel`) and tells
// its display what happened: the text area is about to scroll, the screen
// was cleared, an operation is complete. A display back end turns that into
// terminal output, a transcript, or a record for a test.
#pragma once

#include <array>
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

// Where the display stands when the console opens.
struct DisplayStart {
  int width = 80;       // 80, or 40 on a display narrower than 80 columns
  int cursor_row = 1;   // 1..25
  int cursor_col = 1;   // 1..width
};

class Display {
 public:
  virtual ~Display() = default;

  // Called once by `open_console`, before anything is shown.
  virtual DisplayStart open() = 0;
  // The text area (rows 1 to 24) is about to scroll up by one row; `screen`
  // still holds the rows as they were before the scroll.
  virtual void before_scroll(const ScreenModel& screen) = 0;
  // Every cell of the screen has just been blanked by `clear_screen`.
  virtual void cleared(const ScreenModel& screen) = 0;
  // One console operation is complete: show the cells and the cursor.
  virtual void show(const ScreenModel& screen) = 0;
  // The run is over: hand the display back with the cursor visible at the
  // model's cursor position. Output may still follow (the error report),
  // after which `restore` is called again.
  virtual void restore(const ScreenModel& screen) = 0;
};

}  // namespace cs
