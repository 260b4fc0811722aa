// What the program writes to standard output, and what happens when that
// write fails: on a terminal, a standard output that is not the terminal
// gets the whole transcript at the end; headless, standard output is the
// transcript; --help and --version write there too. Every failed write or
// close is one line on standard error and exit status 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headless_program.hpp"
#include "pty_checks.hpp"
#include "pty_harness.hpp"
#include "support/try_cases.hpp"

namespace cs::pty {
namespace {

// A whole run on an 80x25 terminal with the three lines typed, standard
// output to `target` and standard error to a file.
Ended run_on_terminal(Target target) {
  Launch launch;
  launch.stderr_path = temp_path("terminal-err");
  if (target == Target::file) launch.stdout_path = temp_path("terminal-out");
  if (target == Target::full_device) launch.stdout_path = "/dev/full";
  launch.stdout_reader_gone = target == Target::reader_gone;
  launch.stdout_closed = target == Target::closed;
  PtyRun run(launch);
  Ended ended;
  if (!run.wait_for_text("Enter a:")) return ended;
  run.type("1\r6\r5\r");
  const std::optional<int> status = run.wait_exit();
  ended.wait_status = status.value_or(-1);
  EXPECT_TRUE(run.screen_contains("DONE")) << run.screen_text();
  EXPECT_TRUE(modes_as_before(run));
  EXPECT_TRUE(run.cursor_visible());
  if (target == Target::file) ended.out = file_text(launch.stdout_path);
  ended.err = file_text(launch.stderr_path);
  if (target == Target::file) std::remove(launch.stdout_path.c_str());
  std::remove(launch.stderr_path.c_str());
  return ended;
}

const std::string typed = "1\n6\n5\n";

TEST(StandardOutput, ATerminalRunWritesTheHeadlessTranscriptToAFile) {
  const Ended headless = run_headless({}, typed, Target::file);
  ASSERT_TRUE(exited_with(headless.wait_status, 0));
  ASSERT_EQ(headless.out.rfind("Complete the square\nf(x)=ax\u00b2 + bx + c\nEnter a:  1\n", 0), 0u)
      << headless.out;
  ASSERT_TRUE(headless.out.ends_with("\n(x + 3)\u00b2 - 4\nDONE\n")) << headless.out;

  const Ended terminal = run_on_terminal(Target::file);
  EXPECT_TRUE(exited_with(terminal.wait_status, 0));
  EXPECT_EQ(terminal.out, headless.out) << "the title that scrolled off is kept";
  EXPECT_EQ(terminal.err, "");
}

TEST(StandardOutput, PipedKeysOnATerminalWithStdoutToAFile) {
  Launch launch;
  launch.stdin_bytes = typed;
  launch.stdout_path = temp_path("piped-out");
  PtyRun run(launch);
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  EXPECT_TRUE(run.screen_contains("DONE")) << "drawn on the terminal as well";
  EXPECT_EQ(file_text(launch.stdout_path), run_headless({}, typed, Target::file).out);
  EXPECT_TRUE(modes_as_before(run));
  std::remove(launch.stdout_path.c_str());
}

struct FailedWrite {
  Target target;
  const char* reason;
};

void PrintTo(const FailedWrite& c, std::ostream* os) { *os << c.reason; }

const FailedWrite failed_writes[] = {
    {Target::full_device, "No space left on device"},
    {Target::reader_gone, "Broken pipe"},
    {Target::closed, "Bad file descriptor"},
};

class WriteError : public testing::TestWithParam<FailedWrite> {
 protected:
  std::string report() const {
    return std::string("complete-square: write error: ") + GetParam().reason + "\n";
  }
};

TEST_P(WriteError, OnATerminalRun) {
  const Ended ended = run_on_terminal(GetParam().target);
  EXPECT_TRUE(exited_with(ended.wait_status, 1));
  EXPECT_EQ(ended.err, report());
}

TEST_P(WriteError, OnAHeadlessRun) {
  const Ended ended = run_headless({}, typed, GetParam().target);
  EXPECT_TRUE(exited_with(ended.wait_status, 1));
  EXPECT_EQ(ended.err, report());
}

TEST_P(WriteError, OnHelpAndVersion) {
  for (const char* arg : {"--help", "-h", "--version"}) {
    const Ended ended = run_headless({arg}, "", GetParam().target);
    EXPECT_TRUE(exited_with(ended.wait_status, 1)) << arg;
    EXPECT_EQ(ended.err, report()) << arg;
  }
}

TEST_P(WriteError, WithTheExactViewAndJson) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--exact"}, {"--json"}, {"--json", "--exact"}}) {
    const Ended ended = run_headless(args, "2\n4\n1\n", GetParam().target);
    EXPECT_TRUE(exited_with(ended.wait_status, 1)) << args.back();
    EXPECT_EQ(ended.err, report()) << args.back();
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, WriteError, testing::ValuesIn(failed_writes));

// --json in place of the transcript: one line; with --exact the rows of
// the block are in its transcript, and --exact alone writes them after the
// usual transcript.
TEST(StandardOutput, JsonAndTheExactViewHeadless) {
  const Ended plain = run_headless({}, "2\n4\n1\n", Target::file);
  const Ended exact = run_headless({"--exact"}, "2\n4\n1\n", Target::file);
  ASSERT_TRUE(exited_with(exact.wait_status, 0));
  EXPECT_EQ(exact.out.substr(0, plain.out.size()), plain.out);
  // An empty line, then the block.
  EXPECT_EQ(exact.out.find("\nExactly:\n2x\u00b2 + 4x + 1\n"), plain.out.size()) << exact.out;
  EXPECT_TRUE(exact.out.ends_with("Roots: x = -1 \u00b1 \u221a2/2\n")) << exact.out;

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--json"}, {"--exact", "--json"}}) {
    const Ended json = run_headless(args, "2\n4\n1\n", Target::file);
    ASSERT_TRUE(exited_with(json.wait_status, 0));
    EXPECT_EQ(json.out.find('\n'), json.out.size() - 1) << json.out;
    EXPECT_EQ(json.out.rfind("{\"input\":[\"2\",\"4\",\"1\"],\"outcome\":\"done\"", 0), 0u)
        << json.out;
    EXPECT_EQ(json.out.find("\"Exactly:\"") != std::string::npos, args.size() == 2) << json.out;
    EXPECT_NE(json.out.find("\"radicand\":\"2\"}}]}}\n"), std::string::npos) << json.out;
  }
}

TEST(StandardOutput, ATerminalThatWentAwayIsNotASuccess) {
  // As under nohup with the transcript redirected: the hang-up does not
  // end the program, its drawing fails, and the piped keys still carry the
  // run to its end. The transcript is written, and the status says the
  // terminal was lost.
  Launch launch;
  launch.ignored_signals = {SIGHUP};
  launch.stdin_bytes = "1\n";
  launch.stdin_stays_open = true;
  launch.stdout_path = temp_path("gone-out");
  PtyRun run(launch);
  ASSERT_TRUE(run.wait_for_text("Enter b:"));
  run.close_master();
  run.feed_stdin("6\n5\n");
  run.close_stdin();
  const std::optional<int> status = run.wait_exit(2000ms);
  ASSERT_TRUE(status) << "ended";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
  EXPECT_TRUE(file_text(launch.stdout_path).ends_with("\nDONE\n"));
  std::remove(launch.stdout_path.c_str());
}

// The try flow headless with its answers piped after the coefficients: the
// transcript is the golden of the in-process run, and input that runs out
// ends the run with status 0.
TEST(StandardOutput, TryFlowHeadlessGivesTheGoldenTranscripts) {
  for (const cs::golden::TryCase& c : cs::golden::try_cases()) {
    const Ended ended = run_headless({"--try"}, c.typed, Target::file);
    EXPECT_TRUE(exited_with(ended.wait_status, 0)) << c.name;
    EXPECT_EQ(ended.out, cs::golden::read_try_golden(c, 80)) << c.name;
    EXPECT_EQ(ended.err, "") << c.name;
  }
}

}  // namespace
}  // namespace cs::pty
