// The command line: what was asked for, and the texts of --help, --version
// and of a refusal.
#pragma once

#include <string>

#include "app/practice_arguments.hpp"

namespace cs {

enum class Request { run, help, version, refused };

struct Arguments {
  Request request = Request::run;
  // For refused: the first line of the refusal, naming the argument at fault.
  std::string refusal;
  bool try_steps = false;  // --try: the learner does each step
  // What a run shows beside the usual transcript.
  bool exact_view = false;  // --exact: the "Exactly:" block after it
  bool json = false;        // --json: one JSON object on standard output instead
  bool batch = false;       // --batch: a problem a line in, a JSON object a line out
  PracticeOptions practice;  // --practice or --worksheet and their options
};

// Reads the arguments in one pass, with one precedence for every option:
//  1. -h or --help anywhere answers with the help, whatever else is given
//     (--version, unknown arguments and wrong values included);
//  2. otherwise --version anywhere answers with the version;
//  3. otherwise the first fault from the left is refused: an unknown
//     argument, a missing or wrong value, a value given to an option that
//     takes none, an option given twice (under either of its names), or an
//     option that cannot go with one given before it;
//  4. then the first option given without an option it goes only with.
// No argument is a run. A value follows its option as the next argument,
// whatever that is, or after "=" (--seed=7). "--" ends the options; the
// program takes no other argument, so anything after it is refused.
Arguments parse_arguments(int argc, const char* const* argv);

// The usage text of --help, for standard output.
std::string help_text();
// Name and version, copyright, licence and the arithmetic in use.
std::string version_text();
// The lines for standard error after `first_line`, which says what is wrong.
std::string usage_error_text(const std::string& first_line);

}  // namespace cs
