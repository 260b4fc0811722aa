/*
 * Turns the command line into one Arguments value and words the help, the version and the
 * refusals. Each row of the options table carries an option's spellings, its bit, its conflicts
 * and a setter; parse_arguments looks options up there and lets the setter write into the result.
 * Reading goes on after a fault, since a --help or --version further right can still decide the
 * request, so the fields may be partly filled when the request is not a run.
 */
#include "app/arguments.hpp"

#include <string_view>
#include <vector>

#include "app/program_name.hpp"
#include "app/quoted_argument.hpp"
#include "lessons/learner_store.hpp"
#include "runtime/extended.hpp"

namespace cs {
namespace {

// Both help_text and usage_error_text append straight after this, so it has to end with a newline.
constexpr std::string_view usage_line =
    "Usage: complete-square [--try] [--exact] [--json] [-h | --help | --version]\n"
    "       complete-square --json --batch [--exact]\n"
    "       complete-square --practice [--seed S] [--learner NAME] [--json]\n"
    "       complete-square --progress [--learner NAME]\n"
    "       complete-square --worksheet N [--seed S] [--answers] [--format text|html]\n"
    "                       [--level L] [--per-page P]\n";

// The ranges quoted here are also worded in the options table, and the two have to change
// together. The space after \xB2 is needed: a hex escape takes in every hex digit that follows, so
// a digit or a letter from a to f there would change the character.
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
    "           and what they tell: vertex, axis, extremum, real roots\n"
    "  --json   one line of JSON on standard output in place of the\n"
    "           transcript: input, outcome, transcript rows, exact view\n"
    "  --batch  with --json: a problem a line from standard input (a b c\n"
    "           or a, b, c, as typed at the prompts), a JSON object a line\n"
    "           out; a bad line gives {\"line\":N,\"error\":\"...\"}\n"
    "  --practice  problems from a seed (--seed S, else the clock), a\n"
    "           step worked until likely learned, then yours; q ends it.\n"
    "           Kept per --learner NAME, reviewed after 1, 3, 7, 21 days\n"
    "  --progress  each step's mastery and the reviews due\n"
    "  --worksheet N  N problems (1 to 100), levels 1 to 6 in order or\n"
    "           all --level L, the same for the same --seed S; P a page\n"
    "           (--per-page, 1 to 6, else 2); --answers adds the key,\n"
    "           --format html one printable page\n"
    "\n"
    "Needs a terminal of at least 40x24 (80 columns for the full width).\n"
    "When standard output is not the terminal, the whole transcript is\n"
    "also written there at the end, as UTF-8 text:\n"
    "  printf '1/2\\n-3\\n2\\n' | complete-square > steps.txt\n"
    "Without a controlling terminal, keys come from standard input and\n"
    "the transcript goes to standard output only:\n"
    "  printf '1\\n6\\n5\\n' | setsid -w complete-square\n"
    "\n"
    "Arguments: --help (or -h) anywhere prints this text, even beside\n"
    "--version, and --version anywhere the version, whatever else is\n"
    "given. Otherwise the first fault from the left is refused: an\n"
    "unknown argument, a missing or wrong value, an option given twice,\n"
    "or one that cannot go with an option before it (--practice,\n"
    "--worksheet, --progress: none with another, nor with --try, --exact,\n"
    "--batch; only --practice with --json; --batch only with --json, not\n"
    "--try); then an option without its mode. A value is the next\n"
    "argument, whatever it is, or follows = as in --seed=7. Nothing may\n"
    "follow --. The refusal names the argument, each control byte and\n"
    "each byte that is not UTF-8 written as \\xHH.\n"
    "\n"
    "Exit status: 0 at the end of a run, 1 after an error report, a write\n"
    "error or an unusable terminal, 2 for a refused argument.\n";

// What the command line gave, one bit for each option.
enum Given : unsigned {
  given_help = 1u << 0,
  given_version = 1u << 1,
  given_try = 1u << 2,
  given_exact = 1u << 3,
  given_json = 1u << 4,
  given_practice = 1u << 5,
  given_worksheet = 1u << 6,
  given_seed = 1u << 7,
  given_answers = 1u << 8,
  given_format = 1u << 9,
  given_level = 1u << 10,
  given_progress = 1u << 11,
  given_learner = 1u << 12,
  given_batch = 1u << 13,
  given_per_page = 1u << 14,
};
// Excluded as a group by --worksheet and --progress. --practice lists its conflicts itself because
// it does accept --json.
constexpr unsigned run_shapes = given_try | given_exact | given_json | given_batch;

// One option of the command line.
struct Option {
  std::string_view name;   // as --help shows it
  std::string_view alias;  // another spelling, or empty
  Given id;
  // The options it cannot go with; a pair excludes each other when either
  // of the two names the other.
  unsigned excludes;
  // Options of which one must be given with it, or 0.
  unsigned goes_only_with;
  // What its value must be, for the refusal; empty for an option that
  // takes no value.
  std::string_view value;
  // Sets what the option asks for from its value (empty for an option
  // without one); false when the value is refused. Null for --help and
  // --version, which answer in place of a run.
  bool (*set)(Arguments& to, std::string_view value);
};

// A row names only conflicts with rows above it, which is enough because exclude looks at both
// sides. Setters that just switch something on return the assigned true, which doubles as success.
// Row order shows in refusals, through names_of.
constexpr Option options[] = {
    {"--help", "-h", given_help, 0, 0, {}, nullptr},
    {"--version", {}, given_version, 0, 0, {}, nullptr},
    {"--try", {}, given_try, 0, 0, {},
     [](Arguments& to, std::string_view) { return to.try_steps = true; }},
    {"--exact", {}, given_exact, 0, 0, {},
     [](Arguments& to, std::string_view) { return to.exact_view = true; }},
    {"--json", {}, given_json, 0, 0, {},
     [](Arguments& to, std::string_view) { return to.json = true; }},
    {"--batch", {}, given_batch, given_try, given_json, {},
     [](Arguments& to, std::string_view) { return to.batch = true; }},
    {"--practice", {}, given_practice, given_try | given_exact | given_batch, 0, {},
     [](Arguments& to, std::string_view) {
       // A setter runs even when its option was refused for a conflict, so in --practice
       // --worksheet 5 the second overwrites this mode; the recorded fault keeps that mix from
       // being a run.
       to.practice.mode = PracticeMode::practice;
       return true;
     }},
    {"--worksheet", {}, given_worksheet, run_shapes | given_practice, 0,
     "a number of problems from 1 to 100",
     [](Arguments& to, std::string_view value) {
       to.practice.mode = PracticeMode::worksheet;
       const std::optional<int> n = problems_from_text(value);
       // A refused value leaves 0 here, outside the range from 1 to 100, and the false returned
       // next makes it a refusal.
       to.practice.problems = n.value_or(0);
       return n.has_value();
     }},
    {"--progress", {}, given_progress, run_shapes | given_practice | given_worksheet, 0, {},
     [](Arguments& to, std::string_view) {
       to.practice.mode = PracticeMode::progress;
       return true;
     }},
    {"--learner", {}, given_learner, 0, given_practice | given_progress,
     "a name of 1 to 64 bytes without control characters",
     [](Arguments& to, std::string_view value) {
       to.practice.learner = std::string(value);
       return !learner_name_problem(value).has_value();
     }},
    {"--seed", {}, given_seed, 0, given_practice | given_worksheet,
     "a whole number from 0 to 18446744073709551615",
     [](Arguments& to, std::string_view value) {
       to.practice.seed = seed_from_text(value);
       return to.practice.seed.has_value();
     }},
    {"--answers", {}, given_answers, 0, given_worksheet, {},
     [](Arguments& to, std::string_view) { return to.practice.answers = true; }},
    {"--format", {}, given_format, 0, given_worksheet, "text or html",
     [](Arguments& to, std::string_view value) {
       const std::optional<WorksheetFormat> format = format_from_text(value);
       to.practice.format = format.value_or(WorksheetFormat::text);
       return format.has_value();
     }},
    {"--level", {}, given_level, 0, given_worksheet, "a level from 1 to 6",
     [](Arguments& to, std::string_view value) {
       to.practice.level = level_from_text(value);
       return to.practice.level.has_value();
     }},
    {"--per-page", {}, given_per_page, 0, given_worksheet,
     "a number of problems a page from 1 to 6",
     [](Arguments& to, std::string_view value) {
       const std::optional<int> n = per_page_from_text(value);
       to.practice.per_page = n.value_or(default_problems_per_page);
       return n.has_value();
     }},
};

const Option* option_named(std::string_view name) {
  for (const Option& option : options) {
    // The test for an empty alias matters: without it an empty argument would match the first
    // option that has no alias, --version.
    if (name == option.name || (!option.alias.empty() && name == option.alias)) return &option;
  }
  return nullptr;
}

// Either side may name the other, so the order on the command line does not matter: --try after
// --practice is caught by the bits of the --practice row.
bool exclude(const Option& a, const Option& b) {
  return (a.excludes & b.id) != 0 || (b.excludes & a.id) != 0;
}

// The names of the options in `given`, in the table's order, joined by "or".
std::string names_of(unsigned given) {
  // For --learner the mask gives "--practice or --progress".
  std::string names;
  for (const Option& option : options) {
    if ((given & option.id) == 0) continue;
    if (!names.empty()) names += " or ";
    names += option.name;
  }
  return names;
}

// The first line of the refusal of a wrong or missing value.
std::string value_refusal(const Option& option, const std::optional<std::string_view>& value) {
  // For --level=9 the text after the program prefix is "--level needs a level from 1 to 6, not "
  // and the quoted 9; with the value missing it stops after the 6.
  std::string line = std::string(program_prefix) + std::string(option.name) + " needs " +
                     std::string(option.value);
  if (value) line += ", not " + quoted_argument(*value);
  return line;
}

}  // namespace

// One pass gathers the bits, the options in order and the first fault; a second loop checks
// options that need a partner, and only then is the request chosen. With --seed 7 --worksheet 5,
// the pass records both bits, and the second loop finds the worksheet bit that --seed asks for, so
// the request stays a run.
Arguments parse_arguments(int argc, const char* const* argv) {
  Arguments parsed;
  std::string fault;  // the first line of the first fault from the left
  // Keeps the first line it is given and drops the rest, so the order of the checks decides which
  // fault is reported.
  const auto refuse = [&fault](std::string line) {
    if (fault.empty()) fault = std::move(line);
  };
  unsigned given = 0;
  std::vector<const Option*> in_order;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Tested before the check for --, so a second -- is refused like anything else.
    if (options_ended) {
      refuse(std::string(program_prefix) + "nothing may follow --, not " + quoted_argument(arg));
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    std::string_view name = arg;
    std::optional<std::string_view> value;
    // Cut at the first = only, so --learner=a=b has the value a=b. An empty text, as in --seed=,
    // still counts as a value and keeps the next argument from being taken. Short forms are not
    // cut, which makes -h=1 an unknown argument.
    if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != arg.npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    const Option* option = option_named(name);
    if (option == nullptr) {
      refuse(std::string(program_prefix) + "unknown argument " + quoted_argument(arg));
      continue;
    }
    const bool takes_value = !option->value.empty();
    // Left before the bit is set, so --json=1 does not count as --json being given.
    if (!takes_value && value) {
      refuse(std::string(program_prefix) + std::string(option->name) + " takes no value, not " +
             quoted_argument(*value));
      continue;
    }
    // Must come before the check for a repeated option: in --seed 1 --seed 2 the 2 is used up here
    // and not read as an argument of its own. At the end of the list the value stays missing,
    // which is refused below in place of calling the setter.
    if (takes_value && !value && i + 1 < argc) value = argv[++i];
    if ((given & option->id) != 0) {
      refuse(std::string(program_prefix) + std::string(option->name) + " given twice");
      continue;
    }
    // Finds the earliest option in conflict. The newcomer is still recorded below, so later
    // arguments are checked against it too.
    for (const Option* earlier : in_order) {
      if (exclude(*option, *earlier)) {
        refuse(std::string(program_prefix) + std::string(option->name) + " cannot go with " +
               std::string(earlier->name));
        break;
      }
    }
    given |= option->id;
    in_order.push_back(option);
    if (option->set == nullptr) continue;
    // The missing value is tested first, so a setter that needs a value is not called without one;
    // an option that takes none gets an empty text.
    if ((takes_value && !value) || !option->set(parsed, value.value_or(std::string_view{}))) {
      refuse(value_refusal(*option, value));
    }
  }
  // Waits for the end of the pass because the partner may come later: --batch --json is accepted,
  // while --batch alone gives "--batch goes only with --json". A fault found in the pass is
  // already held and wins.
  for (const Option* option : in_order) {
    if (option->goes_only_with != 0 && (given & option->goes_only_with) == 0) {
      refuse(std::string(program_prefix) + std::string(option->name) + " goes only with " +
             names_of(option->goes_only_with));
    }
  }
  // The order of these tests is the precedence. Help and version leave the fault unused, and with
  // none of the three the request keeps its initial value, run.
  if ((given & given_help) != 0) {
    parsed.request = Request::help;
  } else if ((given & given_version) != 0) {
    parsed.request = Request::version;
  } else if (!fault.empty()) {
    parsed.request = Request::refused;
    parsed.refusal = std::move(fault);
  }
  return parsed;
}

std::string help_text() { return std::string(usage_line) + std::string(help_body); }

// Starting from a std::string makes each + a concatenation, since two string literals cannot be
// added.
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

std::string usage_error_text(const std::string& first_line) {
  return first_line + "\n" + std::string(usage_line) +
         "Try 'complete-square --help' for the editing keys and the number forms.\n";
}

}  // namespace cs
