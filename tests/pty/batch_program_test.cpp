// --json --batch against one --json run per problem: each line's texts
// typed one per prompt give the object of that line, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty/headless_program.hpp"
#include "pty/pty_checks.hpp"

namespace cs::pty {
namespace {

// The lines of a text, each with its line feed.
std::vector<std::string> lines_with_ends(const std::string& text) {
  std::vector<std::string> lines;
  // Each piece keeps its line feed so that a missing one shows up in a comparison. "ab\ncd" gives
  // "ab\n" (length 2 + 1 - 0 = 3) and then "cd"; text ending in a line feed adds no empty piece,
  // and empty text gives none.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string::npos ? end : end + 1 - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

struct BatchLine {
  std::string line;   // as the batch reads it, without its end
  std::string typed;  // the three lines typed at the prompts
};

// With the point and exponent around them these digits make a text of 1 + 250 + 5 = 256 bytes, one
// past what a prompt keeps, and the quotient has 501. The whole line stays under the batch's cap
// of 1024 bytes.
const std::string long_digits(250, '7');
const std::string past_a_prompt(300, '4');  // the prompt keeps 255 of them

// The strings above must stay defined before this table, which copies them during initialisation.
// A literal is split after \x1b because the digit 5 would otherwise join the hex escape.
const std::vector<BatchLine> problems = {
    {"3 -5 2", "3\n-5\n2\n"},
    {"2.5, 1/3, 0", "2.5\n1/3\n0\n"},
    {"  1\t\t6   5  ", "1\n6\n5\n"},
    {"1,6,5", "1\n6\n5\n"},
    {"1 , , 5", "1\n\n5\n"},  // an empty text reads as 0: the b = 0 refusal
    {"0 1 2", "0\n1\n2\n"},    // the a = 0 refusal
    {"\"1 2\" 3 4", "\"1 2\"\n3\n4\n"},
    {"\"1,5\", 3, 4", "\"1,5\"\n3\n4\n"},
    {"1e-300 1e300 5", "1e-300\n1e300\n5\n"},
    {"1E4000 1 1", "1E4000\n1\n1\n"},  // the overflow refusal
    {"&HFF -&B101 .5E1", "&HFF\n-&B101\n.5E1\n"},
    {"12\b3 4\x1b" "5 6", "12\b3\n4\x1b" "5\n6\n"},  // Backspace and Esc edit as typed
    {"\xE9 \x01 2", "\xE9\n\x01\n2\n"},              // bytes that are not UTF-8
    {"." + long_digits + "e-171 " + long_digits + "/" + long_digits + " 3",
     "." + long_digits + "e-171\n" + long_digits + "/" + long_digits + "\n3\n"},
    {"1 " + past_a_prompt + " 2", "1\n" + past_a_prompt + "\n2\n"},
};

std::string batch_input() {
  std::string input;
  for (const BatchLine& p : problems) input += p.line + "\n";
  return input;
}

TEST(BatchProgram, EachLineGivesTheObjectOfOneJsonRun) {
  // The first element spells out its type because the loop deduces the list's element type from
  // it.
  for (const std::vector<std::string>& flags :
       {std::vector<std::string>{"--json"}, {"--json", "--exact"}}) {
    std::vector<std::string> args = flags;
    args.push_back("--batch");
    const Ended batch = run_headless(args, batch_input(), Target::file);
    ASSERT_TRUE(exited_with(batch.wait_status, 0));
    EXPECT_EQ(batch.err, "");
    const std::vector<std::string> got = lines_with_ends(batch.out);
    // Stops the test here on a mismatch, since the loop below indexes got by problem. Refused
    // problems count too: each still gives one line.
    ASSERT_EQ(got.size(), problems.size()) << batch.out;
    for (std::size_t i = 0; i < problems.size(); ++i) {
      const Ended one = run_headless(flags, problems[i].typed, Target::file);
      EXPECT_EQ(got[i], one.out) << "line " << i + 1 << ": " << problems[i].line;
    }
  }
}

TEST(BatchProgram, LineEndsAreThoseOfTypedLines) {
  const Ended lf = run_headless({"--json", "--batch"}, "1 6 5\n2 4 1\n3 -5 2", Target::file);
  // A lone CR ends a line and CR LF ends just one; taken as two ends, it would add an empty line
  // and with it an error object.
  const Ended cr = run_headless({"--json", "--batch"}, "1 6 5\r2 4 1\r\n3 -5 2\n", Target::file);
  ASSERT_TRUE(exited_with(lf.wait_status, 0));
  EXPECT_EQ(lines_with_ends(lf.out).size(), 3u) << "the last line needs no end";
  EXPECT_EQ(cr.out, lf.out);
}

TEST(BatchProgram, ABadLineGivesItsErrorAndTheBatchGoesOn) {
  const std::string huge(16 << 20, '9');  // held no further than the cap
  // The cap is tested from both sides: 1025 digits exceed it, while 1024 blanks just fit and are
  // reported as holding no coefficients.
  const std::string input = "1 2\n\n1 2 3 4\n" + std::string(1025, '1') + "\n" +
                            std::string(1024, ' ') + "\n" + huge + "\n2 4 1\n";
  const Ended batch = run_headless({"--json", "--batch"}, input, Target::file);
  ASSERT_TRUE(exited_with(batch.wait_status, 0));
  const std::vector<std::string> got = lines_with_ends(batch.out);
  const std::string count = "a line needs three coefficients separated by blanks or commas, not ";
  const std::string cap = "the line is longer than 1024 bytes";
  const std::vector<std::string> errors = {count + "2", count + "0", count + "4", cap,
                                           count + "0", cap};
  ASSERT_EQ(got.size(), errors.size() + 1) << batch.out.substr(0, 2000);
  for (std::size_t i = 0; i < errors.size(); ++i) {
    // Numbering starts at 1 and counts empty lines, so the second line, which is empty, reports
    // "line":2 with a count of 0.
    EXPECT_EQ(got[i], "{\"line\":" + std::to_string(i + 1) + ",\"error\":\"" + errors[i] + "\"}\n");
  }
  // The good line after the huge one shows that reading resumes at the next line.
  EXPECT_EQ(got.back(), run_headless({"--json"}, "2\n4\n1\n", Target::file).out);
}

TEST(BatchProgram, NoInputNoOutput) {
  const Ended batch = run_headless({"--json", "--batch"}, "", Target::file);
  EXPECT_TRUE(exited_with(batch.wait_status, 0));
  EXPECT_EQ(batch.out, "");
}

TEST(BatchProgram, AFailedWriteIsReportedOnce) {
  for (const Target target : {Target::full_device, Target::reader_gone, Target::closed}) {
    const Ended batch = run_headless({"--json", "--batch"}, "1 6 5\n2 4 1\n", target);
    EXPECT_TRUE(exited_with(batch.wait_status, 1));
    EXPECT_EQ(batch.err.rfind("complete-square: write error: ", 0), 0u) << batch.err;
    // The first line feed must be the last byte, so two problems still give one report. Empty
    // output would pass here, npos being equal to size() - 1; the check before it demands the
    // message.
    EXPECT_EQ(batch.err.find('\n'), batch.err.size() - 1) << batch.err;
  }
}

}  // namespace
}  // namespace cs::pty
