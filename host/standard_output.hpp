// The standard descriptors: held from the start, and standard output
// written as the GNU tools write it, every write checked and the close at
// the end too.
#pragma once

#include <string_view>

namespace cs {

// The descriptor of standard input.
inline constexpr int standard_input = 0;

// Keeps descriptors 0, 1 and 2 taken when one was closed at start, so that
// no descriptor the program opens later (the terminal, the signal
// descriptor) takes its number: each is opened on /dev/null in the
// direction it is not used in, so that every read of standard input and
// every write to standard output or error fails as it would on a closed
// descriptor. Called first thing in main; false when one could not be held.
bool hold_standard_descriptors();

// True when standard input is a terminal.
bool standard_input_is_a_terminal();

// Writes a line on standard error with one write, and nothing more: for
// the last moments of a process that has no memory left. Async-signal-safe.
void write_standard_error_now(std::string_view line);

// True when standard output is the program's controlling terminal.
bool standard_output_is_the_terminal();

// Writes `bytes` to standard output and leaves it open, a closed pipe
// too being an error (EPIPE) and not a signal: 0, or the error number.
int write_to_standard_output(std::string_view bytes);

// Writes `bytes` to standard output and closes it. Returns 0 when every
// byte was written and the close succeeded, and otherwise the error
// number of the failure. A reader that went away (a closed pipe) is a
// write error too (EPIPE), not a signal.
int write_standard_output(std::string_view bytes);

}  // namespace cs
