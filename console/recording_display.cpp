#include "console/recording_display.hpp"

#include "console/row_text.hpp"

namespace cs {

void RecordingDisplay::before_scroll(const ScreenModel& screen) {
  scrolled_off_.push_back(row_text(screen, 1));
  shown_.before_scroll(screen);
}

void RecordingDisplay::cleared(const ScreenModel& screen) {
  scrolled_off_.clear();
  shown_.cleared(screen);
}

std::string RecordingDisplay::transcript(const ScreenModel& screen) const {
  std::string out;
  for (const std::string& row : scrolled_off_) {
    out += row;
    out += '\n';
  }
  int last_row = screen_rows;
  while (last_row > 0 && row_text(screen, last_row).empty()) --last_row;
  for (int row = 1; row <= last_row; ++row) {
    out += row_text(screen, row);
    out += '\n';
  }
  return out;
}

}  // namespace cs
