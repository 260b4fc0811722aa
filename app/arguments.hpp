// The command line: what was asked for, and the texts of --help, --version
// and the refusal of an unknown argument.
#pragma once

#include <string>

namespace cs {

enum class Request { run, help, version, unknown_argument };

struct Arguments {
  Request request = Request::run;
  std::string unknown;  // the first argument not known, for unknown_argument
  bool try_steps = false;  // --try: the learner does each step
  // What a run shows beside the usual transcript.
  bool exact_view = false;  // --exact: the "Exactly:" block after it
  bool json = false;        // --json: one JSON object on standard output instead
};

// No argument is a run. Known arguments are -h, --help and --version, which
// answer in place of a run (when every argument is known the first of them
// decides, as with the GNU tools), and --try, --exact and --json, which
// shape the run.
Arguments parse_arguments(int argc, const char* const* argv);

// The usage text of --help, for standard output.
std::string help_text();
// Name and version, copyright, licence and the arithmetic in use.
std::string version_text();
// The lines for standard error that refuse `argument`.
std::string unknown_argument_text(const std::string& argument);

}  // namespace cs
