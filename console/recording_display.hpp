// A display that shows the run on another display and records its
// transcript: the rows that scroll off the top of the text area are kept,
// so the whole run can be had as UTF-8 text at the end, the same bytes on
// every display of the same width.
#pragma once

#include <string>

#include "console/display.hpp"

namespace cs {

class RecordingDisplay final : public Display {
 public:
  explicit RecordingDisplay(Display& shown) : shown_(shown) {}

  DisplayStart open() override { return shown_.open(); }
  void before_scroll(const ScreenModel& screen) override;
  void cleared(const ScreenModel& screen) override;
  void show(const ScreenModel& screen) override { shown_.show(screen); }
  void restore(const ScreenModel& screen) override { shown_.restore(screen); }

  // Every row that scrolled off the top of the text area since the last
  // clear, in order, then the screen's rows from row 1 to the last one that
  // holds anything but blanks; each without trailing blanks and ended by a
  // newline. Built once, into one buffer.
  std::string transcript(const ScreenModel& screen) const;

 private:
  Display& shown_;
  // The rows that scrolled off, each ended by a newline, in one text.
  std::string scrolled_off_;
};

}  // namespace cs
