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
  bool exact_view = false;
  bool json = false;
  bool try_steps = false;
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
  EXPECT_EQ(parsed.exact_view, GetParam().exact_view);
  EXPECT_EQ(parsed.json, GetParam().json);
  EXPECT_EQ(parsed.try_steps, GetParam().try_steps);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ParseArguments,
    testing::Values(ArgumentCase{{}, Request::run, ""},
                    ArgumentCase{{"--help"}, Request::help, ""},
                    ArgumentCase{{"-h"}, Request::help, ""},
                    ArgumentCase{{"--version"}, Request::version, ""},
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
                    ArgumentCase{{"--exact", "--exactly"}, Request::unknown_argument, "--exactly",
                                 true, false},
                    ArgumentCase{{"--EXACT"}, Request::unknown_argument, "--EXACT"}));

TEST(ArgumentTexts, UsageLineVersionAndRefusal) {
  EXPECT_EQ(help_text().rfind(
                "Usage: complete-square [--try] [--exact] [--json] [-h | --help | --version]\n", 0),
            0u);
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

}  // namespace
}  // namespace cs
