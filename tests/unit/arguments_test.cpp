// The command line: which request each argument list makes, and the
// argument an unknown-argument message names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/arguments.hpp"
#include "runtime/extended.hpp"

namespace cs {
namespace {

struct ArgumentCase {
  std::vector<const char*> args;  // after the program name
  Request request;
  std::string unknown;
  std::string bad_value = "";  // the first line for bad_value
};

void PrintTo(const ArgumentCase& c, std::ostream* os) {
  for (const char* a : c.args) *os << "'" << a << "' ";
}

class ParseArguments : public testing::TestWithParam<ArgumentCase> {};

TEST_P(ParseArguments, GivesTheRequestAndNamesTheUnknownArgument) {
  std::vector<const char*> argv{"complete-square"};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  argv.push_back(nullptr);
  const Arguments parsed = parse_arguments(static_cast<int>(argv.size()) - 1, argv.data());
  EXPECT_EQ(parsed.request, GetParam().request);
  EXPECT_EQ(parsed.unknown, GetParam().unknown);
  EXPECT_EQ(parsed.bad_value, GetParam().bad_value);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ParseArguments,
    testing::Values(ArgumentCase{{}, Request::run, ""}, ArgumentCase{{"--help"}, Request::help, ""},
                    ArgumentCase{{"-h"}, Request::help, ""},
                    ArgumentCase{{"--version"}, Request::version, ""},
                    ArgumentCase{{"--version", "-h"}, Request::version, ""},
                    ArgumentCase{{"--help", "x"}, Request::unknown_argument, "x"},
                    ArgumentCase{{"-x", "--help", "y"}, Request::unknown_argument, "-x"},
                    ArgumentCase{{"--help", ""}, Request::unknown_argument, ""},
                    ArgumentCase{{"--he"}, Request::unknown_argument, "--he"},
                    ArgumentCase{{"-"}, Request::unknown_argument, "-"}));

TEST(ArgumentTexts, UsageLineVersionAndRefusal) {
  EXPECT_EQ(help_text().rfind("Usage: complete-square [-h | --help | --version]\n", 0), 0u);
  const std::string version = version_text();
  EXPECT_EQ(version.rfind(std::string("complete-square ") + CS_VERSION + "\nCopyright (C) ", 0), 0u)
      << version;
  EXPECT_NE(version.find("\nLicense MIT (Expat)"), std::string::npos) << version;
  EXPECT_NE(version.find(std::string("\nDouble-extended arithmetic: ") +
                         extended_arithmetic_name() + ".\n"),
            std::string::npos)
      << version;
  EXPECT_EQ(unknown_argument_text("x").rfind("complete-square: unknown argument 'x'\nUsage: ", 0),
            0u);
}

// Practice and worksheets: a wrong value is named, after any unknown argument.
INSTANTIATE_TEST_SUITE_P(
    Practice, ParseArguments,
    testing::Values(
        ArgumentCase{{"--practice"}, Request::run, ""},
        ArgumentCase{
            {"--worksheet", "100", "--seed=18446744073709551615", "--answers"}, Request::run, ""},
        ArgumentCase{{"--format", "html", "--worksheet=1", "--level", "6"}, Request::run, ""},
        ArgumentCase{{"--worksheet", "5", "--help"}, Request::help, ""},
        ArgumentCase{{"--worksheet", "0"},
                     Request::bad_value,
                     "",
                     "complete-square: --worksheet needs a number of problems from 1 to 100, "
                     "not '0'"},
        ArgumentCase{{"--worksheet", "101"},
                     Request::bad_value,
                     "",
                     "complete-square: --worksheet needs a number of problems from 1 to 100, "
                     "not '101'"},
        ArgumentCase{{"--worksheet"},
                     Request::bad_value,
                     "",
                     "complete-square: --worksheet needs a number of problems from 1 to 100"},
        ArgumentCase{{"--practice", "--seed", "-1"},
                     Request::bad_value,
                     "",
                     "complete-square: --seed needs a whole number from 0 to "
                     "18446744073709551615, not '-1'"},
        ArgumentCase{{"--practice", "--seed=18446744073709551616"},
                     Request::bad_value,
                     "",
                     "complete-square: --seed needs a whole number from 0 to "
                     "18446744073709551615, not '18446744073709551616'"},
        ArgumentCase{{"--practice", "--seed", "12x"},
                     Request::bad_value,
                     "",
                     "complete-square: --seed needs a whole number from 0 to "
                     "18446744073709551615, not '12x'"},
        ArgumentCase{{"--worksheet", "3", "--format", "pdf"},
                     Request::bad_value,
                     "",
                     "complete-square: --format needs text or html, not 'pdf'"},
        ArgumentCase{{"--worksheet", "3", "--level", "7"},
                     Request::bad_value,
                     "",
                     "complete-square: --level needs a level from 1 to 6, not '7'"},
        ArgumentCase{{"--answers"},
                     Request::bad_value,
                     "",
                     "complete-square: --answers goes only with --worksheet"},
        ArgumentCase{{"--seed", "4"},
                     Request::bad_value,
                     "",
                     "complete-square: --seed goes only with --practice or --worksheet"},
        ArgumentCase{{"--practice", "--worksheet", "2"},
                     Request::bad_value,
                     "",
                     "complete-square: --worksheet cannot go with --practice"},
        // An unknown argument is named first, as before.
        ArgumentCase{
            {"--worksheet", "0", "--frobnicate"}, Request::unknown_argument, "--frobnicate"},
        ArgumentCase{
            {"--answers=yes", "--worksheet", "1"}, Request::unknown_argument, "--answers=yes"}));

TEST(ArgumentTexts, AWrongValueIsRefusedInTheFormOfAnUnknownArgument) {
  const std::string refusal = usage_error_text("complete-square: --level needs a level");
  const std::string unknown = unknown_argument_text("x");
  EXPECT_EQ(refusal.substr(refusal.find('\n')), unknown.substr(unknown.find('\n')));
}

}  // namespace
}  // namespace cs
