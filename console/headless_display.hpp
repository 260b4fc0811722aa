// The display used when there is no terminal: it keeps the rows and, once
// the run is over, gives the whole transcript as UTF-8 text.
#pragma once

#include <string>
#include <vector>

#include "console/display.hpp"

namespace cs {

class HeadlessDisplay final : public Display {
 public:
  explicit HeadlessDisplay(int width = 80) : width_(width) {}

  DisplayStart open() override { return {width_, 1, 1}; }
  void before_scroll(const ScreenModel& screen) override;
  void cleared(const ScreenModel&) override { scrolled_off_.clear(); }
  void show(const ScreenModel&) override {}
  void restore(const ScreenModel&) override {}

  // Every row that scrolled off the top of the text area since the last
  // clear, in order, then the screen's rows from row 1 to the last one that
  // holds anything but blanks; each without trailing blanks and ended by a
  // newline.
  std::string transcript(const ScreenModel& screen) const;

  // One row as UTF-8 without its trailing blanks.
  static std::string row_text(const ScreenModel& screen, int row);

 private:
  int width_;
  std::vector<std::string> scrolled_off_;
};

}  // namespace cs
