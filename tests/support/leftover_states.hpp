// States an earlier program may leave a terminal in, which the program's
// take-over must put right: for the display tests on the emulator and the
// whole runs on a pseudo-terminal.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace cs::terminal_states {

struct LeftoverState {
  const char* name;
  const char* bytes;
};

inline void PrintTo(const LeftoverState& s, std::ostream* os) { *os << s.name; }

inline const LeftoverState leftover_states[] = {
    {"scrolling_region", "\x1b[5;12r"},
    {"region_and_origin_mode", "\x1b[5;12r\x1b[?6h"},
    {"left_and_right_margins", "\x1b[?69h\x1b[10;50s"},
    {"margins_region_and_origin", "\x1b[?69h\x1b[3;60s\x1b[4;20r\x1b[?6h"},
    {"line_drawing_set", "\x1b(0"},
    {"line_drawing_shifted_out", "\x1b)0\x0e"},
};

inline std::string leftover_state_name(const ::testing::TestParamInfo<LeftoverState>& info) {
  return info.param.name;
}

}  // namespace cs::terminal_states
