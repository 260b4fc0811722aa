// The command line: which request each argument list makes under the one
// precedence (help, then version, then the first fault from the left, then
// an option without the one it goes with), what a run is given, and how a
// refusal shows the argument it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/arguments.hpp"
#include "app/quoted_argument.hpp"
#include "runtime/extended.hpp"

namespace cs {
namespace {

// Builds the argument array the way main receives it: the program name first, then the case's
// arguments, then a null pointer. With {"--seed", "4"} the array holds four entries and the count
// passed on is 3. The array dies when this returns, while the string literals it points to live
// on.
Arguments parsed_from(const std::vector<const char*>& args) {
  std::vector<const char*> argv{"complete-square"};
  argv.insert(argv.end(), args.begin(), args.end());
  // The null goes in last and the count leaves it out by subtracting one, so argv[argc] is null as
  // the C and C++ standards promise to main. Code that reads one past the last argument, as for an
  // option missing its value, then meets null and not stray memory.
  argv.push_back(nullptr);
  return parse_arguments(static_cast<int>(argv.size()) - 1, argv.data());
}

// "run", "help", "version", or the refusal's first line without the
// program's name.
std::string outcome_of(const Arguments& parsed) {
  // The switch has no default, so a compiler that warns about unhandled enumerators can point here
  // when Request gains one. Only a refusal leaves the switch and goes on to have its text
  // examined.
  switch (parsed.request) {
    case Request::run: return "run";
    case Request::help: return "help";
    case Request::version: return "version";
    case Request::refused: break;
  }
  const std::string program = "complete-square: ";
  // rfind with position 0 can match only at the very start, so this is a starts-with test. It is
  // an EXPECT because gtest's ASSERT macros return without a value and cannot stand in a function
  // that returns a string.
  EXPECT_EQ(parsed.refusal.rfind(program, 0), 0u) << parsed.refusal;
  // Cuts the 17 characters of the prefix by length alone, even after the check above has failed. A
  // refusal shorter than that would make substr throw std::out_of_range, which gtest reports as a
  // failure of the case.
  return parsed.refusal.substr(program.size());
}

// One row of the tables below. The arguments are C strings, as in a real argv, so an empty
// argument can be written but one with a zero byte inside cannot; QuotedCase covers that byte.
struct PrecedenceCase {
  std::vector<const char*> args;  // after the program name
  std::string outcome;            // as outcome_of gives it
};

// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as
// PrecedenceCase. The quotes keep an empty argument visible: {"--help", ""} prints as '--help' ''.
void PrintTo(const PrecedenceCase& c, std::ostream* os) {
  for (const char* a : c.args) *os << "'" << a << "' ";
}

// Carries no state of its own; the Help, Version, FirstFault and GoesOnlyWith tables each
// instantiate it, so one test body serves them all.
class Precedence : public testing::TestWithParam<PrecedenceCase> {};

TEST_P(Precedence, GivesTheOneOutcome) {
  // Compares the whole text, not a part of it, so a refusal that names a second fault or adds a
  // word fails too.
  EXPECT_EQ(outcome_of(parsed_from(GetParam().args)), GetParam().outcome);
}

// These three are the refusals for a missing value. For a wrong value a case appends the argument,
// so "--worksheet" alone expects just this text and "--worksheet 0" expects it followed by ", not
// '0'".
const std::string wrong_count = "--worksheet needs a number of problems from 1 to 100";
// The upper limit is 2^64 - 1, the largest 64-bit unsigned value. The tables try one more, ending
// in 616, which must be refused and not wrap round to 0; RunArguments checks that the limit itself
// is accepted.
const std::string wrong_seed = "--seed needs a whole number from 0 to 18446744073709551615";
const std::string wrong_learner = "--learner needs a name of 1 to 64 bytes without control characters";

// --help wins over everything, in any order.
INSTANTIATE_TEST_SUITE_P(
    Help, Precedence,
    testing::Values(PrecedenceCase{{"--help"}, "help"}, PrecedenceCase{{"-h"}, "help"},
                    PrecedenceCase{{"--version", "-h"}, "help"},
                    PrecedenceCase{{"--help", "--version"}, "help"},
                    PrecedenceCase{{"--json", "-h", "--version"}, "help"},
                    PrecedenceCase{{"--help", "x"}, "help"},
                    PrecedenceCase{{"-x", "--help", "y"}, "help"},
                    PrecedenceCase{{"--help", ""}, "help"},
                    PrecedenceCase{{"--help", "--worksheet", "0"}, "help"},
                    PrecedenceCase{{"--worksheet", "5", "--help"}, "help"},
                    PrecedenceCase{{"--try", "--help"}, "help"},
                    PrecedenceCase{{"--practice", "--try", "--help"}, "help"},
                    PrecedenceCase{{"-h", "--help", "-h"}, "help"},
                    PrecedenceCase{{"--answers", "-h"}, "help"},
                    PrecedenceCase{{"--help=1", "--help"}, "help"},
                    PrecedenceCase{{"--help", "--", "x"}, "help"}));

// --version wins over everything but --help.
INSTANTIATE_TEST_SUITE_P(
    Version, Precedence,
    testing::Values(PrecedenceCase{{"--version"}, "version"},
                    PrecedenceCase{{"--exact", "--version"}, "version"},
                    PrecedenceCase{{"--version", "--bogus"}, "version"},
                    PrecedenceCase{{"--worksheet", "0", "--version"}, "version"},
                    PrecedenceCase{{"--version", "--version"}, "version"},
                    PrecedenceCase{{"--seed", "4", "--version"}, "version"}));

// Otherwise the first fault from the left, whatever its kind.
INSTANTIATE_TEST_SUITE_P(
    FirstFault, Precedence,
    testing::Values(
        PrecedenceCase{{"--he"}, "unknown argument '--he'"},
        PrecedenceCase{{"-"}, "unknown argument '-'"},
        PrecedenceCase{{""}, "unknown argument ''"},
        PrecedenceCase{{"--tr"}, "unknown argument '--tr'"},
        PrecedenceCase{{"--EXACT"}, "unknown argument '--EXACT'"},
        PrecedenceCase{{"--exact", "--exactly"}, "unknown argument '--exactly'"},
        PrecedenceCase{{"-h=1"}, "unknown argument '-h=1'"},
        PrecedenceCase{{"--frob=1"}, "unknown argument '--frob=1'"},
        PrecedenceCase{{"--worksheet", "0", "--frobnicate"}, wrong_count + ", not '0'"},
        PrecedenceCase{{"--frobnicate", "--worksheet", "0"}, "unknown argument '--frobnicate'"},
        PrecedenceCase{{"--answers=yes", "--worksheet", "1"}, "--answers takes no value, not 'yes'"},
        PrecedenceCase{{"--help=1"}, "--help takes no value, not '1'"},
        PrecedenceCase{{"--try="}, "--try takes no value, not ''"},
        // A value is the next argument, whatever it is.
        PrecedenceCase{{"--practice", "--seed", "--help"}, wrong_seed + ", not '--help'"},
        PrecedenceCase{{"--practice", "--seed", "-1"}, wrong_seed + ", not '-1'"},
        PrecedenceCase{{"--worksheet", "--seed", "3"}, wrong_count + ", not '--seed'"},
        // Repeated, under either spelling and either value form.
        PrecedenceCase{{"--practice", "--seed", "1", "--seed", "2"}, "--seed given twice"},
        PrecedenceCase{{"--json", "--json"}, "--json given twice"},
        PrecedenceCase{{"--try", "--try"}, "--try given twice"},
        PrecedenceCase{{"--practice", "--practice"}, "--practice given twice"},
        PrecedenceCase{{"--worksheet", "1", "--worksheet=2"}, "--worksheet given twice"},
        PrecedenceCase{{"--worksheet", "1", "--answers", "--answers"}, "--answers given twice"},
        PrecedenceCase{{"--worksheet=0", "--worksheet", "1"}, wrong_count + ", not '0'"},
        // Conflicting pairs, named in the order given, in both orders.
        PrecedenceCase{{"--practice", "--worksheet", "2"}, "--worksheet cannot go with --practice"},
        PrecedenceCase{{"--worksheet", "2", "--practice"}, "--practice cannot go with --worksheet"},
        PrecedenceCase{{"--practice", "--try"}, "--try cannot go with --practice"},
        PrecedenceCase{{"--try", "--practice"}, "--practice cannot go with --try"},
        PrecedenceCase{{"--json", "--worksheet", "2"}, "--worksheet cannot go with --json"},
        PrecedenceCase{{"--worksheet", "2", "--exact"}, "--exact cannot go with --worksheet"},
        PrecedenceCase{{"--practice", "--try", "--try"}, "--try cannot go with --practice"},
        PrecedenceCase{{"--try", "--try", "--practice"}, "--try given twice"},
        PrecedenceCase{{"--json", "--batch", "--try"}, "--try cannot go with --batch"},
        PrecedenceCase{{"--try", "--batch", "--json"}, "--batch cannot go with --try"},
        PrecedenceCase{{"--practice", "--batch"}, "--batch cannot go with --practice"},
        PrecedenceCase{{"--json", "--batch", "--batch"}, "--batch given twice"},
        // Missing and wrong values.
        PrecedenceCase{{"--worksheet"}, wrong_count},
        PrecedenceCase{{"--worksheet="}, wrong_count + ", not ''"},
        PrecedenceCase{{"--worksheet", "0"}, wrong_count + ", not '0'"},
        PrecedenceCase{{"--worksheet", "101"}, wrong_count + ", not '101'"},
        PrecedenceCase{{"--practice", "--seed=18446744073709551616"},
                       wrong_seed + ", not '18446744073709551616'"},
        PrecedenceCase{{"--practice", "--seed", "12x"}, wrong_seed + ", not '12x'"},
        PrecedenceCase{{"--practice", "--seed"}, wrong_seed},
        PrecedenceCase{{"--worksheet", "3", "--format", "pdf"},
                       "--format needs text or html, not 'pdf'"},
        PrecedenceCase{{"--worksheet", "3", "--level", "7"},
                       "--level needs a level from 1 to 6, not '7'"},
        PrecedenceCase{{"--practice", "--learner="}, wrong_learner + ", not ''"},
        PrecedenceCase{{"--progress", "--learner", "a\tb"}, wrong_learner + ", not 'a\\x09b'"},
        PrecedenceCase{{"--progress", "--learner"}, wrong_learner},
        PrecedenceCase{{"--progress", "--json"}, "--json cannot go with --progress"},
        PrecedenceCase{{"--worksheet", "2", "--progress"}, "--progress cannot go with --worksheet"},
        // "--" ends the options, and nothing may follow it.
        PrecedenceCase{{"--"}, "run"},
        PrecedenceCase{{"--", "--help"}, "nothing may follow --, not '--help'"},
        PrecedenceCase{{"--", ""}, "nothing may follow --, not ''"},
        PrecedenceCase{{"--", "--"}, "nothing may follow --, not '--'"},
        PrecedenceCase{{"--bogus", "--", "x"}, "unknown argument '--bogus'"}));

// Last, an option without the one it goes only with, the first from the left.
INSTANTIATE_TEST_SUITE_P(
    GoesOnlyWith, Precedence,
    testing::Values(
        PrecedenceCase{{"--answers"}, "--answers goes only with --worksheet"},
        PrecedenceCase{{"--batch", "--exact"}, "--batch goes only with --json"},
        PrecedenceCase{{"--seed", "4"}, "--seed goes only with --practice or --worksheet"},
        PrecedenceCase{{"--level", "2", "--answers"}, "--level goes only with --worksheet"},
        PrecedenceCase{{"--per-page", "3"}, "--per-page goes only with --worksheet"},
        PrecedenceCase{{"--learner", "ana"}, "--learner goes only with --practice or --progress"},
        PrecedenceCase{{"--worksheet", "3", "--per-page", "0"},
                       "--per-page needs a number of problems a page from 1 to 6, not '0'"},
        PrecedenceCase{{"--worksheet", "3", "--per-page=4", "--per-page", "4"},
                       "--per-page given twice"},
        PrecedenceCase{{"--practice", "--format", "html"}, "--format goes only with --worksheet"},
        PrecedenceCase{{"--seed", "4", "--bogus"}, "unknown argument '--bogus'"},
        PrecedenceCase{{"--answers", "--seed", "x"}, wrong_seed + ", not 'x'"}));

// What a run is given.
TEST(RunArguments, SetWhatTheyAskFor) {
  EXPECT_EQ(outcome_of(parsed_from({})), "run");
  // A lone "--" ends the options with nothing after it, so it must leave the same plain run as no
  // arguments at all. The checks on this result therefore also pin the defaults.
  const Arguments plain = parsed_from({"--", });
  // Joined with "or" under EXPECT_FALSE, so the check passes only when all three flags are off.
  EXPECT_FALSE(plain.try_steps || plain.exact_view || plain.json);
  EXPECT_EQ(plain.practice.mode, PracticeMode::none);

  // These three may be combined freely. It is --batch that shuts out --try: the tables refuse
  // "--json --batch --try".
  const Arguments shaped = parsed_from({"--json", "--exact", "--try"});
  EXPECT_EQ(shaped.request, Request::run);
  EXPECT_TRUE(shaped.try_steps && shaped.exact_view && shaped.json);

  // Here --batch comes before the --json it depends on, so the check for a missing partner has to
  // wait until the whole list has been read.
  const Arguments batch = parsed_from({"--batch", "--exact", "--json"});
  ASSERT_EQ(batch.request, Request::run) << batch.refusal;
  EXPECT_TRUE(batch.batch && batch.json && batch.exact_view);

  // Each number sits at its upper limit: 100 problems, level 6, 6 problems a page and the largest
  // seed. The list also mixes "--name value" with "--name=value" and puts --format ahead of the
  // --worksheet it needs.
  const Arguments sheet =
      parsed_from({"--format", "html", "--worksheet=100", "--seed=18446744073709551615",
                   "--answers", "--level", "6", "--per-page", "6"});
  // An ASSERT, because after a refusal the field checks below would only add noise; the streamed
  // refusal tells why the parse failed.
  ASSERT_EQ(sheet.request, Request::run) << sheet.refusal;
  EXPECT_EQ(sheet.practice.per_page, 6);
  // A separate parse without --per-page, since the sheet above sets it and could not show the
  // default.
  EXPECT_EQ(parsed_from({"--worksheet", "1"}).practice.per_page, default_problems_per_page);
  EXPECT_EQ(sheet.practice.mode, PracticeMode::worksheet);
  EXPECT_EQ(sheet.practice.problems, 100);
  // A parser that went through a signed 64-bit number or a double could not give this value back
  // exactly.
  EXPECT_EQ(sheet.practice.seed, UINT64_MAX);
  EXPECT_TRUE(sheet.practice.answers);
  EXPECT_EQ(sheet.practice.format, WorksheetFormat::html);
  EXPECT_EQ(sheet.practice.level, 6);

  // Zero is the lowest seed allowed and must count as a given value, here ahead of the --practice
  // it goes with.
  const Arguments practice = parsed_from({"--seed", "0", "--practice"});
  ASSERT_EQ(practice.request, Request::run) << practice.refusal;
  EXPECT_EQ(practice.practice.mode, PracticeMode::practice);
  EXPECT_EQ(practice.practice.seed, 0u);
  EXPECT_FALSE(practice.try_steps);
}

// A refusal never passes a control byte or a byte that is not UTF-8 to
// the terminal.
struct QuotedCase {
  // A std::string and not a C string, so that a row can hold a zero byte, built with an explicit
  // length of 1.
  std::string argument;
  std::string shown;
};

class Quoted : public testing::TestWithParam<QuotedCase> {};

TEST_P(Quoted, EscapesWhatCouldActOnTheTerminal) {
  // Calls the quoting directly and not through parse_arguments, because an argv string would end
  // at the zero byte.
  EXPECT_EQ(quoted_argument(GetParam().argument), GetParam().shown);
}

// Valid UTF-8 passes unchanged; control characters and bytes that form no valid UTF-8 become \x
// and two lowercase hex digits, byte by byte. ED A0 80 would encode the surrogate U+D800 and F4 90
// 80 80 a value past U+10FFFF, so both are escaped whole. A backslash is doubled, so a typed \x1b
// cannot be taken for an escaped control byte. Literals such as "\x9B" "2J" are split because a
// hex escape takes in every hex digit that follows, the 2 included.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Quoted,
    testing::Values(QuotedCase{"", "''"}, QuotedCase{"pdf", "'pdf'"},
                    QuotedCase{"\xC3\xA9\xC2\xB2\xE2\x82\xAC", "'\xC3\xA9\xC2\xB2\xE2\x82\xAC'"},
                    QuotedCase{"\xC2\xA0", "'\xC2\xA0'"},  // U+00A0 is no control
                    QuotedCase{"\x1b]0;x\a", "'\\x1b]0;x\\x07'"},
                    QuotedCase{"\x1b[2J", "'\\x1b[2J'"},
                    QuotedCase{"a\tb\nc\rd", "'a\\x09b\\x0ac\\x0dd'"},
                    QuotedCase{std::string("\0", 1), "'\\x00'"},
                    QuotedCase{"\x7f", "'\\x7f'"},
                    QuotedCase{"\xC2\x9B" "2J", "'\\xc2\\x9b2J'"},  // C1 CSI in UTF-8
                    QuotedCase{"\x9B" "2J", "'\\x9b2J'"},          // C1 CSI as a raw byte
                    QuotedCase{"\xC3", "'\\xc3'"},
                    QuotedCase{"\xED\xA0\x80", "'\\xed\\xa0\\x80'"},
                    QuotedCase{"\xF4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},
                    QuotedCase{"a\\x1b", "'a\\\\x1b'"}));

// A plain TEST can share the name Quoted because the parameterized cases above are registered as
// Bytes/Quoted. It follows the escaping through the real parser, once for each kind of refusal
// that repeats an argument.
TEST(Quoted, TheRefusalLineShowsTheArgumentEscaped) {
  EXPECT_EQ(outcome_of(parsed_from({"--worksheet", "1", "--format", "\x1b]0;x\a"})),
            "--format needs text or html, not '\\x1b]0;x\\x07'");
  EXPECT_EQ(outcome_of(parsed_from({"\x1b[2J"})), "unknown argument '\\x1b[2J'");
  EXPECT_EQ(outcome_of(parsed_from({"--", "\x9b"})), "nothing may follow --, not '\\x9b'");
  // Only the part after the equals sign is quoted as the value; the option's own name is shown
  // plainly.
  EXPECT_EQ(outcome_of(parsed_from({"--try=\a"})), "--try takes no value, not '\\x07'");
}

TEST(ArgumentTexts, UsageLineVersionAndRefusal) {
  // Pins only the first line of the help, up to its newline, so the text beneath can change
  // without touching this test.
  EXPECT_EQ(help_text().rfind(
                "Usage: complete-square [--try] [--exact] [--json] [-h | --help | --version]\n", 0),
            0u);
  const std::string version = version_text();
  EXPECT_EQ(version.rfind(std::string("complete-square ") + CS_VERSION + "\nCopyright (C) ", 0), 0u)
      << version;
  EXPECT_NE(version.find("\nLicense MIT (Expat)"), std::string::npos) << version;
  // Takes the name from extended_arithmetic_name(), so the test holds whichever name that returns;
  // the leading newline and the closing full stop and newline require a line of its own.
  EXPECT_NE(version.find(std::string("\nDouble-extended arithmetic: ") +
                         extended_arithmetic_name() + ".\n"),
            std::string::npos)
      << version;
  // The refusal is passed without a newline and must come back first, ended by one, with the usage
  // starting on the next line.
  EXPECT_EQ(usage_error_text("complete-square: unknown argument 'x'")
                .rfind("complete-square: unknown argument 'x'\nUsage: ", 0),
            0u);
}

}  // namespace
}  // namespace cs
