// Run-time errors outside arithmetic, and the program's exit statuses.
//
// A run ends normally by returning its record to its top level
// (app/session.hpp). Raising an error unwinds the stack instead: it throws,
// and the top level catches it, writes the report, hands the display back
// and gives the exit status. So a run cut short by an error goes through
// one path too, and a test can run the whole program in-process.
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
