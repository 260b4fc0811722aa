// The lines the program writes on standard error, each carrying its name,
// and the rule that refuses a terminal it cannot use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/program_name.hpp"
#include "host/terminal_link.hpp"
#include "host/terminal_session.hpp"

namespace cs {

// The one-line reason why the terminal cannot hold the screen (smaller than
// 40 columns or 24 rows, or declared unable to address the cursor by
// TERM=dumb), or nothing when it can. An unset or empty TERM is taken as an
// ANSI terminal.
std::optional<std::string> terminal_refusal(TerminalSize size, const char* term);

// The line that says why the terminal could not be set up.
std::string setup_failure_line(const TerminalSetupError& failure);

inline constexpr std::string_view out_of_memory_line = "complete-square: out of memory\n";

// Writes "complete-square: write error: REASON" for the error number
// `error` on standard error; returns exit_error.
int write_error_status(int error);

// Writes `bytes` to standard output and closes it; returns `status`, or,
// after the line "complete-square: write error: REASON" on standard error,
// exit_error when a write or the close failed.
int finish_standard_output(std::string_view bytes, int status);

}  // namespace cs
