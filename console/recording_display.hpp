// A display that shows the run on another display and records it as the
// headless display does: the rows that scroll off the top are kept, so the
// whole transcript can be had at the end, the same bytes a headless run of
// the same width writes.
#pragma once

#include <string>

#include "console/display.hpp"
#include "console/headless_display.hpp"

namespace cs {

class RecordingDisplay final : public Display {
 public:
  explicit RecordingDisplay(Display& shown) : shown_(shown) {}

  DisplayStart open() override { return shown_.open(); }
  void before_scroll(const ScreenModel& screen) override {
    record_.before_scroll(screen);
    shown_.before_scroll(screen);
  }
  void cleared(const ScreenModel& screen) override {
    record_.cleared(screen);
    shown_.cleared(screen);
  }
  void show(const ScreenModel& screen) override { shown_.show(screen); }
  void restore(const ScreenModel& screen) override { shown_.restore(screen); }

  // The rows that scrolled off since the last clear, then the screen's rows
  // down to the last one that is not blank (HeadlessDisplay::transcript).
  std::string transcript(const ScreenModel& screen) const { return record_.transcript(screen); }

 private:
  Display& shown_;
  HeadlessDisplay record_;
};

}  // namespace cs
