// Run-time errors outside arithmetic, and the program's exit statuses.
//
// Raising an error unwinds the stack: it throws, and the run's top level
// (app/session.hpp) catches it, writes the report, hands the display back
// and gives the exit status. The normal end of a run is its return to that
// level, which hands the display back the same way; so a test can run the
// whole program in-process. (A normal end by a throw would cost a run
// more than a fifth of its own instructions, in the unwinder.)
#pragma once

#include <cstdint>

#include "runtime/call_site.hpp"
#include "runtime/error_numbers.hpp"

namespace cs {

// Thrown by `report_runtime_error`.
struct RuntimeErrorRaised {
  ErrorNumber number;
  std::int32_t location;  // identifies the call site; 0 when unknown
};

// Exit statuses of the program.
inline constexpr int exit_normal = 0;
inline constexpr int exit_error = 1;  // error report or start-up refusal
inline constexpr int exit_usage = 2;  // unknown command-line argument

// The call-site number shown in the report: the line of the call in the low
// half, a number for its source file in the high half.
std::int32_t fault_location_of(const CallSite& where);

[[noreturn]] void report_runtime_error(
    ErrorNumber number, CallSite where = CallSite::current());

}  // namespace cs
