// The interface between the console and whatever shows its screen.
//
// The console keeps the whole screen as plain data (`ScreenModel`) and tells
// its display what happened: the text area is about to scroll, the screen
// was cleared, an operation is complete. A display back end turns that into
// terminal output, a transcript, or a record for a test.
#pragma once

#include "console/screen_model.hpp"

namespace cs {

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
