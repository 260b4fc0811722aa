// The display of a run with no screen to show it on (no terminal, a test):
// it shows nothing. The run's transcript is the session's record.
#pragma once

#include "console/display.hpp"

namespace cs {

class HeadlessDisplay final : public Display {
 public:
  explicit HeadlessDisplay(int width = 80) : width_(width) {}

  DisplayStart open() override { return {width_, 1, 1}; }
  void before_scroll(const ScreenModel&) override {}
  void cleared(const ScreenModel&) override {}
  void show(const ScreenModel&) override {}
  void restore(const ScreenModel&) override {}

 private:
  int width_;
};

}  // namespace cs
