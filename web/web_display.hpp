// The display back end for the web page.
//
// The page shows the console's 25 rows of W cells as 25 rows of text, each
// cell the code page 437 glyph of its byte. The display keeps a copy of what
// the page shows and, at the end of each console operation, hands over only
// the rows that changed; a scroll of the text area moves the page's rows, so
// the page scrolls as the console does. The cursor is shown where the
// terminal shows it. The run's transcript is the session's (web_main).
#pragma once

#include <vector>

#include "console/display.hpp"
#include "console/screen_model.hpp"

namespace cs::web {

class WebDisplay final : public Display {
 public:
  DisplayStart open() override;
  void before_scroll(const ScreenModel& screen) override;
  void cleared(const ScreenModel& screen) override;
  void show(const ScreenModel& screen) override;
  void restore(const ScreenModel& screen) override;

 private:
  void send_changed_rows(const ScreenModel& screen);
  void send_cursor(const ScreenModel& screen, bool visible);

  int width_ = 80;
  // What the page shows in rows 1..25.
  std::vector<Cell> shown_;
  CursorPosition cursor_at_{0, 0};
  bool cursor_visible_ = false;
};

}  // namespace cs::web
