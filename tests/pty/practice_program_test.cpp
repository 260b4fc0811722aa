// Practice and worksheets from the built program, headless: golden practice
// sessions with piped answers, every answer key's transcript against a
// headless run of the same problem, and the refusal of wrong values.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "exact/exact_derivation.hpp"
#include "support/golden.hpp"
#include "headless_program.hpp"
#include "pty_checks.hpp"
#include "pty_harness.hpp"
#include "lessons/fading.hpp"
#include "lessons/problem_generator.hpp"
#include "tutor/try_steps.hpp"

namespace cs::pty {
namespace {

bool exited_with_status(int wait_status, int status) {
  return WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == status;
}

// The answer lines of a practice from `seed` in which every step asked is
// answered right, for `problems` problems, each followed by Enter at the
// prompt between problems.
std::string right_answers(std::uint64_t seed, int problems) {
  SplitMix64 random(seed);
  std::vector<ProblemRecord> history;
  std::string lines;
  for (int n = 0; n < problems; ++n) {
    const Problem p = generate_problem(random, level_after(history));
    const ExactDerivation e = derive_exactly(p.a, p.b, p.c).value();
    const std::vector<TryStep> steps = steps_of(e);
    const std::vector<bool> asked = steps_to_ask(history, steps.size());
    ProblemRecord record;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (asked[i]) lines += rational_text(value_of(e, steps[i])) + "\n";
      record.push_back(asked[i] ? StepOutcome::right_first_time : StepOutcome::worked);
    }
    history.push_back(record);
    lines += "\n";  // the next problem
  }
  return lines;
}

struct PracticeScript {
  const char* golden;
  std::uint64_t seed;
  std::string answers;
};

TEST(PracticeProgram, GoldenSessionsWithPipedAnswers) {
  std::string all_right_then_q = right_answers(2026, 8);
  all_right_then_q.back() = 'q';
  all_right_then_q += '\n';
  const std::vector<PracticeScript> scripts = {
      // Every step right: the steps fade one by one, and after five
      // problems right the level goes up; "q" between problems ends it.
      {"practice-2026-all-right.txt", 2026, all_right_then_q},
      // Wrong answers, a hint and an empty answer, then the value shown;
      // any line but "q" goes on; two hints and three wrong answers, and
      // the input ends at a step's prompt.
      {"practice-7-wrong-and-hints.txt", 7, "\n0\n?\n-3/2\n\n?\n?\n?\n1\n1\n1\n"},
      // "q" at the first step asked.
      {"practice-5-q-at-a-step.txt", 5, "\nq\n"},
  };
  for (const PracticeScript& s : scripts) {
    const Ended ended =
        run_headless({"--practice", "--seed", std::to_string(s.seed)}, s.answers, Target::file);
    EXPECT_TRUE(exited_with_status(ended.wait_status, 0)) << s.golden;
    EXPECT_EQ(ended.err, "") << s.golden;
    EXPECT_EQ(ended.out, golden::expected(s.golden, ended.out)) << s.golden;
  }
}

TEST(PracticeProgram, WithoutASeedTheClockGivesOneAndTheRunShowsIt) {
  const Ended ended = run_headless({"--practice"}, "", Target::file);
  EXPECT_TRUE(exited_with_status(ended.wait_status, 0));
  const std::string start = "Complete the square: practice\nSeed: ";
  ASSERT_EQ(ended.out.rfind(start, 0), 0u) << ended.out;
  const std::string seed = ended.out.substr(start.size(), ended.out.find('\n', start.size()) -
                                                              start.size());
  EXPECT_TRUE(ended.out.ends_with("Seed: " + seed + "\nDONE\n")) << ended.out;
  const Ended again = run_headless({"--practice", "--seed", seed}, "", Target::file);
  EXPECT_EQ(again.out, ended.out) << "the seed shown gives the same practice";
}

// Practice on the terminal at both widths: what the learner sees while
// answering, the summary at the end and the terminal as it was.
TEST(PracticeProgram, OnTheTerminalAtEightyAndFortyColumns) {
  for (const int cols : {80, 40}) {
    Launch launch;
    launch.cols = cols;
    launch.args = {"--practice", "--seed", "2026"};
    PtyRun run(launch);
    ASSERT_TRUE(run.wait_for_text("Enter: the next problem")) << run.screen_text();
    run.type("\r");
    ASSERT_TRUE(run.wait_for_text("Factor the polynomial:")) << run.screen_text();
    run.type("(x - 4)^2 - 14\r");
    ASSERT_TRUE(run.wait_for_text("Right first time: 1 of 1 step")) << run.screen_text();
    run.type("q\r");
    EXPECT_TRUE(exited_with_status(run.wait_exit().value_or(-1), 0));
    for (const char* line : {"Problems done: 2", "Steps right first time: 1 of 1",
                             "Level reached: 1", "Seed: 2026", "DONE"}) {
      EXPECT_TRUE(run.screen_contains(line)) << cols << " columns: " << line << "\n"
                                             << run.screen_text();
    }
    EXPECT_TRUE(modes_as_before(run));
  }
}

// The transcripts of a text answer key, each with the keys typed for it.
struct KeyedTranscript {
  std::string typed;
  std::string transcript;
};

std::vector<KeyedTranscript> key_transcripts(const std::string& sheet) {
  std::vector<KeyedTranscript> found;
  const std::string marker = "The tutor's transcript, with ";
  for (std::size_t at = sheet.find(marker); at != std::string::npos;
       at = sheet.find(marker, at + 1)) {
    // "The tutor's transcript, with A, B and C typed:"
    const std::size_t line_end = sheet.find(" typed:\n", at);
    const std::string abc = sheet.substr(at + marker.size(), line_end - at - marker.size());
    const std::size_t comma = abc.find(", ");
    const std::size_t and_at = abc.find(" and ");
    KeyedTranscript k;
    k.typed = abc.substr(0, comma) + "\n" + abc.substr(comma + 2, and_at - comma - 2) + "\n" +
              abc.substr(and_at + 5) + "\n";
    const std::size_t from = line_end + 8;
    const std::size_t next = sheet.find("\nProblem ", from);
    k.transcript = sheet.substr(from, next == std::string::npos ? std::string::npos
                                                                 : next - from);
    found.push_back(k);
  }
  return found;
}

TEST(WorksheetProgram, EveryKeyTranscriptIsAHeadlessRunByteForByte) {
  const Ended sheet =
      run_headless({"--worksheet", "100", "--seed", "4242", "--answers"}, "", Target::file);
  ASSERT_TRUE(exited_with_status(sheet.wait_status, 0)) << sheet.err;
  const std::vector<KeyedTranscript> keys = key_transcripts(sheet.out);
  ASSERT_EQ(keys.size(), 100u);
  for (const KeyedTranscript& k : keys) {
    const Ended run = run_headless({}, k.typed, Target::file);
    ASSERT_EQ(k.transcript, run.out) << k.typed;
  }
  // The HTML key holds the same transcripts, escaped.
  const Ended html = run_headless(
      {"--worksheet", "100", "--seed", "4242", "--answers", "--format", "html"}, "", Target::file);
  std::size_t at = 0;
  for (const KeyedTranscript& k : keys) {
    const std::string open = "<pre class=\"transcript\">";
    at = html.out.find(open, at);
    ASSERT_NE(at, std::string::npos);
    at += open.size();
    std::string shown = html.out.substr(at, html.out.find("</pre>", at) - at);
    for (const auto& [entity, byte] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                       {"&amp;", "&"}}) {
      for (std::size_t e = shown.find(entity); e != std::string::npos; e = shown.find(entity, e + 1)) {
        shown.replace(e, std::string(entity).size(), byte);
      }
    }
    EXPECT_EQ(shown, k.transcript);
  }
}

struct Refusal {
  std::vector<std::string> args;
  std::string first_line;
};

TEST(WorksheetProgram, WrongValuesAreRefusedWithStatusTwo) {
  const std::vector<Refusal> refusals = {
      {{"--worksheet", "0"},
       "complete-square: --worksheet needs a number of problems from 1 to 100, not '0'"},
      {{"--worksheet", "3", "--seed", "ten"},
       "complete-square: --seed needs a whole number from 0 to 18446744073709551615, not 'ten'"},
      {{"--worksheet", "3", "--format", "pdf"},
       "complete-square: --format needs text or html, not 'pdf'"},
      {{"--worksheet", "3", "--level=0"},
       "complete-square: --level needs a level from 1 to 6, not '0'"},
      {{"--practice", "--seed"},
       "complete-square: --seed needs a whole number from 0 to 18446744073709551615"},
  };
  for (const Refusal& r : refusals) {
    const Ended ended = run_headless(r.args, "", Target::file);
    EXPECT_TRUE(exited_with_status(ended.wait_status, 2)) << r.first_line;
    EXPECT_EQ(ended.out, "");
    EXPECT_EQ(ended.err.substr(0, ended.err.find('\n')), r.first_line);
    EXPECT_NE(ended.err.find("\nUsage: complete-square "),
              std::string::npos)
        << ended.err;
  }
}

}  // namespace
}  // namespace cs::pty
