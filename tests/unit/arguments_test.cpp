// The command line: which request each argument list makes, and the
// argument an unknown-argument message names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/arguments.hpp"
#include "runtime/extended.hpp"

namespace cs {
namespace {

// One row of the tables: an argument list and what parsing it must give. The defaults describe a
// plain run, so a row states only what differs. Lists fills the rows by position, so inserting or
// moving a member shifts their meaning: in {{"--json", "--try"}, Request::run, "", false, true,
// true} the last three are exact_view, json and try_steps. Designated initializers must follow the
// same order.
struct ArgumentCase {
  std::vector<const char*> args;  // after the program name
  Request request = Request::run;
  // Stays empty both when nothing is unknown and when the unknown argument is itself empty, as in
  // {"--help", ""}; only the request tells the two apart.
  std::string unknown = "";
  bool exact_view = false;
  bool json = false;
  bool try_steps = false;
  std::string bad_value = "";  // the first line for bad_value
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ArgumentCase.
// The quotes keep an empty argument visible in a failure message.
void PrintTo(const ArgumentCase& c, std::ostream* os) {
  for (const char* a : c.args) *os << "'" << a << "' ";
}

class ParseArguments : public testing::TestWithParam<ArgumentCase> {};

// Compares every expected field on every row, so a flag set by mistake fails even a row that
// leaves it at its default.
TEST_P(ParseArguments, GivesTheRequestAndNamesTheUnknownArgument) {
  std::vector<const char*> argv{"complete-square"};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  // The list ends in a null pointer, as main's argv does, and the count passed on leaves it out:
  // {"--help", "x"} makes four entries and an argc of 3.
  argv.push_back(nullptr);
  const Arguments parsed = parse_arguments(static_cast<int>(argv.size()) - 1, argv.data());
  EXPECT_EQ(parsed.request, GetParam().request);
  EXPECT_EQ(parsed.unknown, GetParam().unknown);
  EXPECT_EQ(parsed.exact_view, GetParam().exact_view);
  EXPECT_EQ(parsed.json, GetParam().json);
  EXPECT_EQ(parsed.try_steps, GetParam().try_steps);
  EXPECT_EQ(parsed.bad_value, GetParam().bad_value);
}

// These rows fix the precedence. The first unknown argument beats help and version wherever it
// stands, and between help and version the earlier one wins. Names match whole and in exact case,
// so --he and --EXACT are unknown. Flags are still reported beside another request: --exact before
// --exactly leaves exact_view true.
INSTANTIATE_TEST_SUITE_P(
    Lists, ParseArguments,
    testing::Values(
        ArgumentCase{{}, Request::run, ""}, ArgumentCase{{"--help"}, Request::help, ""},
        ArgumentCase{{"-h"}, Request::help, ""}, ArgumentCase{{"--version"}, Request::version, ""},
        ArgumentCase{{"--version", "-h"}, Request::version, ""},
        ArgumentCase{{"--help", "x"}, Request::unknown_argument, "x"},
        ArgumentCase{{"-x", "--help", "y"}, Request::unknown_argument, "-x"},
        ArgumentCase{{"--help", ""}, Request::unknown_argument, ""},
        ArgumentCase{{"--he"}, Request::unknown_argument, "--he"},
        ArgumentCase{{"-"}, Request::unknown_argument, "-"},
        ArgumentCase{{"--exact"}, Request::run, "", true, false},
        ArgumentCase{{"--try"}, Request::run, "", false, false, true},
        ArgumentCase{{"--json", "--try"}, Request::run, "", false, true, true},
        ArgumentCase{{"--try", "--help"}, Request::help, "", false, false, true},
        ArgumentCase{{"--tr"}, Request::unknown_argument, "--tr"},
        ArgumentCase{{"--json", "--exact"}, Request::run, "", true, true},
        ArgumentCase{{"--json", "--json"}, Request::run, "", false, true},
        ArgumentCase{{"--exact", "--version"}, Request::version, "", true, false},
        ArgumentCase{{"--json", "-h", "--version"}, Request::help, "", false, true},
        ArgumentCase{{"--exact", "--exactly"}, Request::unknown_argument, "--exactly", true, false},
        ArgumentCase{{"--EXACT"}, Request::unknown_argument, "--EXACT"}));

// rfind with position 0 can match only at the start, so a result of 0 means "begins with"; the
// text after the prefix is left free.
TEST(ArgumentTexts, UsageLineVersionAndRefusal) {
  EXPECT_EQ(help_text().rfind(
                "Usage: complete-square [--try] [--exact] [--json] [-h | --help | --version]\n", 0),
            0u);
  const std::string version = version_text();
  EXPECT_EQ(version.rfind(std::string("complete-square ") + CS_VERSION + "\nCopyright (C) ", 0), 0u)
      << version;
  // The leading newline ties the match to the start of a line.
  EXPECT_NE(version.find("\nLicense MIT (Expat)"), std::string::npos) << version;
  EXPECT_NE(version.find(std::string("\nDouble-extended arithmetic: ") +
                         extended_arithmetic_name() + ".\n"),
            std::string::npos)
      << version;
  EXPECT_EQ(unknown_argument_text("x").rfind("complete-square: unknown argument 'x'\nUsage: ", 0),
            0u);
}

// Practice and worksheets: a wrong value is named, after any unknown argument.
ArgumentCase refused(std::vector<const char*> args, std::string line) {
  // Leaves unknown empty and the flags false, so rows that also expect json or try_steps are
  // written out in full below.
  return {.args = std::move(args), .request = Request::bad_value, .bad_value = std::move(line)};
}

// The message when the value is missing; rows with a wrong value append it, as in ", not '0'".
const std::string wrong_count =
    "complete-square: --worksheet needs a number of problems from 1 to 100";
// The upper limit is 2^64 - 1, the largest 64-bit unsigned value.
const std::string wrong_seed =
    "complete-square: --seed needs a whole number from 0 to 18446744073709551615";

// Limits are tried from both sides: 100 problems pass while 0 and 101 are refused, level 6 passes
// and 7 does not, and a seed of 2^64 must be refused rather than wrap to 0. An unknown argument
// outranks a wrong value, so {"--worksheet", "0", "--frobnicate"} expects an empty bad_value.
// Since --answers takes no value, --answers=yes is unknown as a whole.
INSTANTIATE_TEST_SUITE_P(
    Practice, ParseArguments,
    testing::Values(ArgumentCase{.args = {"--practice"}, .request = Request::run},
                    ArgumentCase{
                        .args = {"--worksheet", "100", "--seed=18446744073709551615", "--answers"},
                        .request = Request::run},
                    ArgumentCase{.args = {"--format", "html", "--worksheet=1", "--level", "6"},
                                 .request = Request::run},
                    ArgumentCase{.args = {"--worksheet", "5", "--help"}, .request = Request::help},
                    refused({"--worksheet", "0"}, wrong_count + ", not '0'"),
                    refused({"--worksheet", "101"}, wrong_count + ", not '101'"),
                    refused({"--worksheet"}, wrong_count),
                    refused({"--practice", "--seed", "-1"}, wrong_seed + ", not '-1'"),
                    refused({"--practice", "--seed=18446744073709551616"},
                            wrong_seed + ", not '18446744073709551616'"),
                    refused({"--practice", "--seed", "12x"}, wrong_seed + ", not '12x'"),
                    refused({"--worksheet", "3", "--format", "pdf"},
                            "complete-square: --format needs text or html, not 'pdf'"),
                    refused({"--worksheet", "3", "--level", "7"},
                            "complete-square: --level needs a level from 1 to 6, not '7'"),
                    refused({"--answers"}, "complete-square: --answers goes only with --worksheet"),
                    refused({"--seed", "4"},
                            "complete-square: --seed goes only with --practice or --worksheet"),
                    refused({"--practice", "--worksheet", "2"},
                            "complete-square: --worksheet cannot go with --practice"),
                    ArgumentCase{.args = {"--practice", "--try"},
                                 .request = Request::bad_value,
                                 .try_steps = true,
                                 .bad_value = "complete-square: --try cannot go with --practice"},
                    ArgumentCase{.args = {"--json", "--worksheet", "2"},
                                 .request = Request::bad_value,
                                 .json = true,
                                 .bad_value = "complete-square: --json cannot go with --worksheet"},
                    ArgumentCase{.args = {"--worksheet", "0", "--frobnicate"},
                                 .request = Request::unknown_argument,
                                 .unknown = "--frobnicate"},
                    ArgumentCase{.args = {"--answers=yes", "--worksheet", "1"},
                                 .request = Request::unknown_argument,
                                 .unknown = "--answers=yes"}));

TEST(ArgumentTexts, AWrongValueIsRefusedInTheFormOfAnUnknownArgument) {
  const std::string refusal = usage_error_text("complete-square: --level needs a level");
  const std::string unknown = unknown_argument_text("x");
  // Compares everything from the first newline on, so only the first lines may differ. A text
  // without a newline makes substr throw, which also fails the test.
  EXPECT_EQ(refusal.substr(refusal.find('\n')), unknown.substr(unknown.find('\n')));
}

}  // namespace
}  // namespace cs
