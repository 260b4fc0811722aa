// The run-time error report as it appears on the screen.
#pragma once

#include <cstdint>

#include "console/console.hpp"

namespace cs {

// The report line: "Error", the number, and " at pgm-ctr:" with the
// location when one is known, each number with its sign position. It
// starts on a new line and is not ended.
void write_error_report(Console& console, int number, std::int32_t location);

}  // namespace cs
