// The exact view of whole runs: the "Exactly:" block after the transcript
// at 80 and 40 columns and the --json result, against golden files in
// tests/golden/exact/ (CS_UPDATE_GOLDEN=1 in the environment writes
// them anew, to be read over before they are committed); and where the
// view is shown at all.
#include <gtest/gtest.h>

#include <string>

#include "support/golden.hpp"
#include "unit/support/whole_run.hpp"

namespace cs {
namespace {

using testing::run_typed;
using testing::WholeRun;

constexpr TutorOptions exact_view{.exact_view = true};

struct GoldenCase {
  const char* name;
  const char* typed;
};

const GoldenCase golden_cases[] = {
    {"3_m5_2", "3\n-5\n2\n"},
    {"2.5_1over3_0", "2.5\n1/3\n0\n"},
    {"1_1e200_1", "1\n1e200\n1\n"},  // the overflow refusal, then the view
    {"m1_4_0", "-1\n4\n0\n"},
    {"1_2_5", "1\n2\n5\n"},  // no real roots
    {"2_4_1", "2\n4\n1\n"},  // irrational roots
    {"1over3_2over3_m7over4", "1/3\n2/3\n-7/4\n"},
    {"1_1e5000_1", "1\n1e5000\n1\n"},  // saturated: too large
    {"1_1_1e-5000", "1\n1\n1e-5000\n"},  // flushed: too small
};

// Compares with the golden file, or writes it when asked to.
void expect_golden(const std::string& file, const std::string& actual) {
  EXPECT_EQ(actual, golden::expected("exact/" + file, actual)) << file;
}

// The rows after the usual transcript: from the empty line before
// "Exactly:" on.
std::string block_of(const WholeRun& run) {
  const std::size_t at = run.transcript.find("\nExactly:\n");
  return at == std::string::npos ? std::string{} : run.transcript.substr(at);
}

TEST(ExactView, GoldenBlocksAndJson) {
  for (const GoldenCase& c : golden_cases) {
    const WholeRun plain = run_typed(c.typed);
    for (const int width : {80, 40}) {
      const WholeRun run = run_typed(c.typed, width, exact_view);
      expect_golden(std::string(c.name) + "-" + std::to_string(width) + ".txt", block_of(run));
      EXPECT_EQ(run.exit_status, exit_normal) << c.name;
      if (width == 80) {
        // The usual transcript comes first, unchanged.
        EXPECT_EQ(run.transcript.substr(0, plain.transcript.size()), plain.transcript) << c.name;
      }
    }
    expect_golden(std::string(c.name) + ".json", plain.json);
  }
}

TEST(ExactView, NotAfterTheBAndARefusals) {
  for (const char* typed : {"1\n0\n1\n", "0\n1\n1\n", "1\n1e-400\n1\n"}) {
    const WholeRun plain = run_typed(typed);
    const WholeRun run = run_typed(typed, 80, exact_view);
    EXPECT_EQ(run.transcript, plain.transcript) << typed;
    EXPECT_NE(run.json.find("\"exact\":null}"), std::string::npos) << run.json;
  }
  const WholeRun b_zero = run_typed("1\n0\n1\n");
  EXPECT_NE(b_zero.json.find("\"outcome\":\"refused\",\"refusal\":\"b=0\""), std::string::npos)
      << b_zero.json;
  const WholeRun a_zero = run_typed("0\n1\n1\n");
  EXPECT_NE(a_zero.json.find("\"refusal\":\"a=0\""), std::string::npos) << a_zero.json;
}

TEST(ExactView, JsonIsOneEscapedLineOfUtf8) {
  // A quote, a backslash, a tab and a code page 437 byte in the typed
  // lines: the bytes are shown as the screen shows them (the tab as its
  // glyph U+25CB), then escaped for JSON.
  const WholeRun run = run_typed("\"2\\\"\n1\t\xAB\n1\n");
  ASSERT_FALSE(run.json.empty());
  EXPECT_EQ(run.json.find('\n'), run.json.size() - 1);
  EXPECT_EQ(run.json.rfind("{\"input\":[\"\\\"2\\\\\\\"\",\"1\xE2\x97\x8B\xC2\xBD\",\"1\"]", 0), 0u)
      << run.json;
}

}  // namespace
}  // namespace cs
