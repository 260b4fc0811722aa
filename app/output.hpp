// Standard output, checked as the GNU tools check it: every write, and the
// close at the end. A failure is reported as one line on standard error,
// "complete-square: write error: REASON", and turns the exit status into 1.
#pragma once

#include <string_view>

namespace cs {

// Keeps file descriptor 1 taken when standard output was closed at start:
// it is opened on /dev/null for reading only, so that no file the program
// opens later takes its place, and every write to it fails as a write to a
// closed descriptor does. Called first thing in main.
void hold_standard_output();

// True when standard output is the program's controlling terminal.
bool standard_output_is_the_terminal();

// Writes `bytes` to standard output and closes it. Returns `status` when
// every byte was written and the close succeeded; otherwise writes the
// report line on standard error and returns exit_error. A reader that went
// away (a closed pipe) is a write error too, not a signal.
int write_standard_output(std::string_view bytes, int status);

}  // namespace cs
