/*
 * Turns the command line into one Arguments value and builds the texts that answer or refuse it.
 * Parsing has two passes: take_practice_arguments first claims its options and their values, then
 * a loop here reads what is left. After both, a single request is settled by rank: an unknown
 * argument beats a wrong value, which beats help or version, and a plain run is what remains. The
 * text functions share one usage block, so help and refusals show the same synopsis.
 */
#include "app/arguments.hpp"

#include <string_view>

#include "runtime/extended.hpp"

namespace cs {
namespace {

constexpr std::string_view usage_line =
    "Usage: complete-square [--try] [--exact] [--json] [-h | --help | --version]\n"
    "       complete-square --practice [--seed S]\n"
    "       complete-square --worksheet N [--seed S] [--answers] [--format text|html]\n"
    "                       [--level L]\n";

// The bytes \xC2\xB2 are the UTF-8 superscript two. A hex escape runs on for as long as hex digits
// follow, so the space after it matters. The ranges 1 to 100 and 1 to 6 are plain text here and do
// not follow the constants that the parser checks against.
constexpr std::string_view help_body =
    "Shows, step by step, how to complete the square for\n"
    "f(x) = ax\xC2\xB2 + bx + c. Type each coefficient and press Enter:\n"
    "a number (2, -1.5, .5, 1E3), a fraction (3/4), or &H, &O or &B\n"
    "with hexadecimal, octal or binary digits; other text reads as 0.\n"
    "\n"
    "Keys: Backspace, Ctrl-H or Left arrow erase the last character, Esc\n"
    "the whole line; Enter finishes the line (255 characters at most).\n"
    "Any other key, Ctrl-C included, is typed as a character; function\n"
    "keys and the other arrows type an empty cell. To leave mid-run,\n"
    "press Enter at each prompt left (an empty line reads as 0; three\n"
    "give the refusal of b = 0). Closing the terminal ends the run.\n"
    "\n"
    "  --try    you work out each step: type the value asked for (any\n"
    "           number form), or ? for the next of three hints\n"
    "  --exact  after the transcript, the same steps in exact fractions\n"
    "           and what the completed square tells: vertex, axis,\n"
    "           minimum or maximum, real roots\n"
    "  --json   one line of JSON on standard output in place of the\n"
    "           transcript: input, outcome, transcript rows, exact view\n"
    "  --practice  problems from a seed (--seed S, else the clock): the\n"
    "           first worked, then the last steps yours, one more each\n"
    "           time; q at a prompt or the end of input ends it\n"
    "  --worksheet N  N problems (1 to 100) to print, the levels 1 to 6\n"
    "           in order or all of --level L, the same for the same\n"
    "           --seed S; --answers adds the key, --format html gives\n"
    "           one printable page\n"
    "\n"
    "Needs a terminal of at least 40x24 (80 columns for the full width).\n"
    "When standard output is not the terminal, the whole transcript is\n"
    "also written there at the end, as UTF-8 text:\n"
    "  printf '1/2\\n-3\\n2\\n' | complete-square > steps.txt\n"
    "Without a controlling terminal, keys come from standard input and\n"
    "the transcript goes to standard output only:\n"
    "  printf '1\\n6\\n5\\n' | setsid -w complete-square\n"
    "\n"
    "Exit status: 0 at the end of a run, 1 after an error report, a write\n"
    "error, or when the terminal cannot be used, 2 for an unknown argument\n"
    "or a wrong value.\n";

}  // namespace

Arguments parse_arguments(int argc, const char* const* argv) {
  Arguments parsed;
  // This has to come before the loop, because a value may look like an option: in "--seed --json"
  // the second word is the seed's value, gets refused as such, and must not switch JSON on.
  PracticeArguments practice = take_practice_arguments(argc, argv);
  parsed.practice = practice.options;
  bool unknown = false;
  // From the last to the first, so that the first of each kind is kept.
  for (int i = argc - 1; i >= 1; --i) {
    // With argc 0 or 1 the loop body never runs, and the request stays a run.
    const std::string_view arg = argv[i];
    if (practice.taken[static_cast<std::size_t>(i)]) {
      continue;
    } else if (arg == "-h" || arg == "--help") {
      // For "--version --help" this is reached first, at i = 2; then i = 1 overwrites it with
      // version.
      parsed.request = Request::help;
    } else if (arg == "--version") {
      parsed.request = Request::version;
    } else if (arg == "--try") {
      parsed.try_steps = true;
    } else if (arg == "--exact") {
      parsed.exact_view = true;
    } else if (arg == "--json") {
      parsed.json = true;
    } else {
      parsed.unknown = arg;
      unknown = true;
    }
  }
  // These checks overwrite a help or version request found in the loop, so "--help --seed x" is
  // refused instead of printing the help.
  if (unknown) {
    parsed.request = Request::unknown_argument;
  } else if (!practice.refusal.empty()) {
    parsed.request = Request::bad_value;
    parsed.bad_value = practice.refusal;
  } else if (parsed.practice.mode != PracticeMode::none &&
             (parsed.try_steps || parsed.exact_view || parsed.json)) {
    // Practice runs the try flow itself, and a worksheet is no run.
    const std::string mode =
        parsed.practice.mode == PracticeMode::practice ? "--practice" : "--worksheet";
    // One clashing option is named even if several were given, in this fixed order and not in
    // typed order: "--practice --json --exact" reports --exact.
    const std::string other = parsed.try_steps ? "--try" : parsed.exact_view ? "--exact" : "--json";
    parsed.request = Request::bad_value;
    parsed.bad_value = "complete-square: " + other + " cannot go with " + mode;
  }
  return parsed;
}

// Both blocks become std::string first, since adding two string_views is not defined in the
// standards before C++26.
std::string help_text() { return std::string(usage_line) + std::string(help_body); }

std::string version_text() {
  return std::string("complete-square ") + CS_VERSION +
         "\n"
         "Copyright (C) 2026 The complete-square developers.\n"
         "License MIT (Expat): <https://opensource.org/license/mit>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n"
         "Double-extended arithmetic: " +
         extended_arithmetic_name() + ".\n";
}

std::string unknown_argument_text(const std::string& argument) {
  return usage_error_text("complete-square: unknown argument '" + argument + "'");
}

// The first line comes without a newline but with the program name already in it, as both sources
// of bad_value supply it.
std::string usage_error_text(const std::string& first_line) {
  return first_line + "\n" + std::string(usage_line) +
         "Try 'complete-square --help' for the editing keys and the number forms.\n";
}

}  // namespace cs
