/*
 * Words the program's error lines and ties the final write to the exit status. terminal_refusal
 * and setup_failure_line only return their text for the caller to print, while write_error_status
 * prints its own line, which finish_standard_output relies on when the write fails.
 */
#include "app/program_messages.hpp"

#include <cstdio>
#include <cstring>

#include "host/standard_output.hpp"
#include "runtime/program_end.hpp"

namespace cs {
namespace {

std::string with_reason(const char* what, int error) {
  return std::string(program_prefix) + what + ": " + std::strerror(error);
}

}  // namespace

std::optional<std::string> terminal_refusal(TerminalSize size, const char* term) {
  // The null test comes first because strcmp must not be given a null pointer.
  if (term != nullptr && std::strcmp(term, "dumb") == 0) {
    return std::string(program_prefix) + "this terminal (TERM=dumb) cannot position the cursor";
  }
  // Exactly 40 by 24 passes; 39 columns or 23 rows is refused.
  if (size.cols < 40 || size.rows < 24) {
    return std::string(program_prefix) + "the terminal has " + std::to_string(size.cols) +
           " columns and " + std::to_string(size.rows) +
           " rows; it needs at least 40 columns and 24 rows";
  }
  return std::nullopt;
}

std::string setup_failure_line(const TerminalSetupError& failure) {
  using Step = TerminalSetupError::Step;
  // Without a default case a compiler can warn of a step left out; the return below covers other
  // values.
  switch (failure.step) {
    case Step::open_terminal: return with_reason("cannot open the terminal", failure.error);
    case Step::watch_signals:
      return with_reason("cannot watch the terminal's signals", failure.error);
    case Step::wait_for_foreground:
      return std::string(program_prefix) +
             "the terminal belongs to another job and this one cannot wait for it "
             "(started in the background of a shell that has gone)";
    case Step::read_modes: return with_reason("cannot read the terminal's modes", failure.error);
    case Step::set_modes: return with_reason("cannot set the terminal's modes", failure.error);
  }
  return std::string(program_prefix) + "cannot use the terminal";
}

int write_error_status(int error) {
  // The prefix is copied into a std::string because %s needs a terminating zero, which a
  // string_view does not promise.
  std::fprintf(stderr, "%swrite error: %s\n", std::string(program_prefix).c_str(), std::strerror(error));
  return exit_error;
}

int finish_standard_output(std::string_view bytes, int status) {
  const int error = write_standard_output(bytes);
  return error == 0 ? status : write_error_status(error);
}

}  // namespace cs
