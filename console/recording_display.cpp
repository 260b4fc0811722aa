/*
 * Passes each event on to the wrapped display while keeping the transcript's text: rows are saved
 * as they scroll off, and the rows on screen are added on request.
 */
#include "console/recording_display.hpp"

#include "console/row_text.hpp"

namespace cs {

void RecordingDisplay::before_scroll(const ScreenModel& screen) {
  append_row_line(scrolled_off_, screen, 1);
  shown_.before_scroll(screen);
}

void RecordingDisplay::cleared(const ScreenModel& screen) {
  // A clear starts the transcript afresh.
  scrolled_off_.clear();
  shown_.cleared(screen);
}

std::string RecordingDisplay::transcript(const ScreenModel& screen) const {
  int last_row = screen_rows;
  while (last_row > 0 && row_is_blank(screen, last_row)) --last_row;
  std::string out;
  // Room for every row's glyphs at their longest, so that nothing moves.
  out.reserve(scrolled_off_.size() +
              static_cast<std::size_t>(last_row) * (static_cast<std::size_t>(screen.width()) * 4 + 1));
  out += scrolled_off_;
  // Blank rows above `last_row` keep their newline: text in rows 1 and 3 alone gives three lines.
  for (int row = 1; row <= last_row; ++row) append_row_line(out, screen, row);
  return out;
}

}  // namespace cs
