// Run-time errors outside arithmetic and the program end.
//
// Raising an error or ending the program unwinds the stack: both throw, and
// the run's top level (app/session.hpp) catches them, writes the report
// where one is due, hands the display back and gives the exit status. So
// every end of the run goes through one path, and a test can run the whole
// program in-process.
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

// Thrown by `end_program`: the run is over with this exit status.
struct ProgramEnd {
  int status;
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

// Ends the run normally.
[[noreturn]] void end_program();

}  // namespace cs
