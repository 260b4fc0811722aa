// The rows that a piece of the tutor prints, on a screen of no display:
// each row of its transcript, in UTF-8, without trailing blanks.
#pragma once

#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/headless_display.hpp"
#include "console/recording_display.hpp"

namespace cs::web {

template <class Print>
std::vector<std::string> printed_rows(int width, Print&& print) {
  HeadlessDisplay headless(width);
  RecordingDisplay recording(headless);
  Console console(recording);
  console.open_console();
  print(console);
  const std::string rows = recording.transcript(console.screen());
  std::vector<std::string> out;
  for (std::size_t start = 0; start < rows.size();) {
    const std::size_t end = rows.find('\n', start);
    out.push_back(rows.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace cs::web
