// The command line: what was asked for, and the texts of --help, --version
// and the refusal of an unknown argument.
#pragma once

#include <string>

#include "app/practice_arguments.hpp"

namespace cs {

enum class Request { run, help, version, unknown_argument, bad_value };

struct Arguments {
  Request request = Request::run;
  std::string unknown;  // the first argument not known, for unknown_argument
  bool try_steps = false;  // --try: the learner does each step
  // What a run shows beside the usual transcript.
  bool exact_view = false;  // --exact: the "Exactly:" block after it
  bool json = false;        // --json: one JSON object on standard output instead
  PracticeOptions practice;  // --practice or --worksheet and their options
  std::string bad_value;     // what is wrong, for bad_value (app/practice_arguments)
};

// No argument is a run. Known arguments are -h, --help and --version, which
// answer in place of a run (when every argument is known the first of them
// decides, as with the GNU tools), --try, --exact and --json, which
// shape the run, and those of practice and worksheets; an unknown argument
// or a wrong value is refused.
Arguments parse_arguments(int argc, const char* const* argv);

// The usage text of --help, for standard output.
std::string help_text();
// Name and version, copyright, licence and the arithmetic in use.
std::string version_text();
// The lines for standard error that refuse `argument`.
std::string unknown_argument_text(const std::string& argument);
// The lines for standard error after `first_line`, which says what is wrong.
std::string usage_error_text(const std::string& first_line);

}  // namespace cs
