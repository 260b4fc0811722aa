// Practice and worksheets from the built program, headless: golden practice
// sessions with piped answers, every value of an answer key right first
// time in the try flow of the same problem, and the refusal of wrong values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exact/exact_derivation.hpp"
#include "support/golden.hpp"
#include "headless_program.hpp"
#include "practice_answers.hpp"
#include "pty_checks.hpp"
#include "pty_harness.hpp"
#include "lessons/mastery.hpp"
#include "lessons/problem_generator.hpp"
#include "tutor/try_steps.hpp"

namespace cs::pty {
namespace {

// A folder of its own for the learners' store of one test's runs, empty.
std::string fresh_state_folder(const std::string& name) {
  const std::string folder = temp_path("state-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ::setenv("XDG_STATE_HOME", folder.c_str(), 1);
  return folder;
}

struct PracticeScript {
  const char* golden;
  std::uint64_t seed;
  std::string answers;
};

TEST(PracticeProgram, GoldenSessionsWithPipedAnswers) {
  std::string all_right_then_q = practice_answers(2026, 8, [](int, StepKind) { return true; });
  all_right_then_q.back() = 'q';
  all_right_then_q += '\n';
  const std::vector<PracticeScript> scripts = {
      // Every step right: each step is asked once likely learned, and the
      // level goes up once every step of it is mastered; "q" between
      // problems ends it.
      {"practice-2026-all-right.txt", 2026, all_right_then_q},
      // Wrong answers, a hint and an empty answer, then the value shown;
      // any line but "q" goes on; two hints and three wrong answers, and
      // the input ends at a step's prompt.
      {"practice-7-wrong-and-hints.txt", 7, "\n\n0\n?\n-3/2\n\n?\n?\n?\n1\n1\n1\n"},
      // "q" at the first step asked (problems 1 and 2 are worked in full).
      {"practice-5-q-at-a-step.txt", 5, "\n\nq\n"},
  };
  for (const PracticeScript& s : scripts) {
    fresh_state_folder(s.golden);
    const Ended ended =
        run_headless({"--practice", "--seed", std::to_string(s.seed)}, s.answers, Target::file);
    EXPECT_TRUE(exited_with(ended.wait_status, 0)) << s.golden;
    EXPECT_EQ(ended.err, "") << s.golden;
    EXPECT_EQ(ended.out, golden::expected(s.golden, ended.out)) << s.golden;
  }
}

TEST(PracticeProgram, WithoutASeedTheClockGivesOneAndTheRunShowsIt) {
  fresh_state_folder("clock");
  const Ended ended = run_headless({"--practice"}, "", Target::file);
  EXPECT_TRUE(exited_with(ended.wait_status, 0));
  const std::string start = "Complete the square: practice\nSeed: ";
  ASSERT_EQ(ended.out.rfind(start, 0), 0u) << ended.out;
  const std::string seed = ended.out.substr(start.size(), ended.out.find('\n', start.size()) -
                                                              start.size());
  EXPECT_TRUE(ended.out.ends_with("Seed: " + seed + "\nDONE\n")) << ended.out;
  fresh_state_folder("clock");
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
    launch.env = {{"XDG_STATE_HOME", fresh_state_folder("terminal-" + std::to_string(cols))}};
    PtyRun run(launch);
    ASSERT_TRUE(run.wait_for_text("Enter: the next problem")) << run.screen_text();
    // Problems 1 to 3 are worked in full for a new learner; problem 4,
    // x² + 2x + 4, asks the steps learned first: the number to add and
    // subtract, and the completed square.
    run.type("\r\r\r");
    ASSERT_TRUE(run.wait_for_text("What number do you add and subtract?")) << run.screen_text();
    run.type("1\r");
    ASSERT_TRUE(run.wait_for_text("f(x) =")) << run.screen_text();
    run.type("(x + 1)^2 + 3\r");
    ASSERT_TRUE(run.wait_for_text("Right first time: 2 of 2 steps")) << run.screen_text();
    run.type("q\r");
    EXPECT_TRUE(exited_with(run.wait_exit(), 0));
    for (const char* line : {"Problems done: 4", "Steps right first time: 2 of 2",
                             "Level reached: 1", "Seed: 2026", "DONE"}) {
      EXPECT_TRUE(run.screen_contains(line)) << cols << " columns: " << line << "\n"
                                             << run.screen_text();
    }
    EXPECT_TRUE(modes_as_before(run));
  }
}

// A problem of a text answer key: each blank's prompt and value, in order,
// from lines "    Half of b = 2; Half squared = 4;" after "Problem N: ",
// and the completed square from "    f(x) = (x + 2)² - 8; vertex (-2, -8)".
struct KeyOfProblem {
  std::vector<std::pair<std::string, std::string>> blanks;
  std::string completed_form;
};

std::vector<KeyOfProblem> key_of(const std::string& sheet) {
  std::vector<KeyOfProblem> found;
  const std::size_t key = sheet.find("\fAnswers");
  std::size_t at = key;
  while ((at = sheet.find('\n', at)) != std::string::npos && ++at < sheet.size()) {
    const std::string line = sheet.substr(at, sheet.find('\n', at) - at);
    if (line.starts_with("Problem ")) found.emplace_back();
    if (!line.starts_with("    ")) continue;
    if (line.starts_with("    f(x) = ")) {
      found.back().completed_form = line.substr(11, line.find(';') - 11);
      continue;
    }
    for (std::size_t from = 4; from < line.size();) {
      const std::size_t equals = line.find(" = ", from);
      const std::size_t end = std::min(line.find(';', equals), line.size());
      found.back().blanks.emplace_back(line.substr(from, equals - from),
                                       line.substr(equals + 3, end - equals - 3));
      from = end + 2;
    }
  }
  return found;
}

// The key's answers typed into the try flow, which asks the number to add
// and subtract whole (the sheet's "Half squared") and then the completed
// square: every one right first time.
TEST(WorksheetProgram, EveryKeyAnswerIsRightFirstTimeInTheTryFlow) {
  const Ended sheet =
      run_headless({"--worksheet", "100", "--seed", "4242", "--answers"}, "", Target::file);
  ASSERT_TRUE(exited_with(sheet.wait_status, 0)) << sheet.err;
  const std::vector<KeyOfProblem> keys = key_of(sheet.out);
  const std::vector<Problem> problems = generate_problems(4242, 100);
  ASSERT_EQ(keys.size(), problems.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Problem& p = problems[i];
    std::string typed = p.a_text + "\n" + p.b_text + "\n" + p.c_text + "\n";
    int steps = 0;
    for (const auto& [prompt, value] : keys[i].blanks) {
      if (prompt.starts_with("Half of")) continue;
      typed += value + "\n";
      ++steps;
    }
    std::string form = keys[i].completed_form;
    for (std::size_t sq = form.find("\xC2\xB2"); sq != std::string::npos; sq = form.find("\xC2\xB2")) {
      form.replace(sq, 2, "^2");
    }
    typed += form + "\n";
    ++steps;
    const Ended run = run_headless({"--try"}, typed, Target::file);
    const std::string all = std::to_string(steps);
    EXPECT_NE(run.out.find("Right first time: " + all + " of " + all + " steps\n"), std::string::npos)
        << typed << run.out;
    EXPECT_TRUE(run.out.ends_with("\nDONE\n")) << run.out;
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
      {{"--worksheet", "3", "--per-page", "7"},
       "complete-square: --per-page needs a number of problems a page from 1 to 6, not '7'"},
      {{"--practice", "--seed"},
       "complete-square: --seed needs a whole number from 0 to 18446744073709551615"},
  };
  for (const Refusal& r : refusals) {
    const Ended ended = run_headless(r.args, "", Target::file);
    EXPECT_TRUE(exited_with(ended.wait_status, 2)) << r.first_line;
    EXPECT_EQ(ended.out, "");
    EXPECT_EQ(ended.err.substr(0, ended.err.find('\n')), r.first_line);
    EXPECT_NE(ended.err.find("\nUsage: complete-square "),
              std::string::npos)
        << ended.err;
  }
}

TEST(PracticeMemory, TheNextRunPicksUpWhereTheLastEndedAndProgressShowsIt) {
  const std::string folder = fresh_state_folder("resume");
  const Ended first = run_headless({"--practice", "--seed", "2026", "--learner", "ann"},
                                   practice_answers(2026, 10, [](int, StepKind) { return true; }), Target::file);
  ASSERT_EQ(first.err, "");
  EXPECT_TRUE(std::filesystem::exists(folder + "/complete-square/learners.sqlite"));
  const Ended second =
      run_headless({"--practice", "--seed", "3", "--learner", "ann", "--json"}, "q\n", Target::file);
  ASSERT_EQ(second.err, "");
  // The level and the mastery the first run left are where the second starts.
  const std::size_t level_at = first.out.rfind("Level reached: ");
  ASSERT_NE(level_at, std::string::npos);
  const std::string level = first.out.substr(level_at + 15, 1);
  EXPECT_NE(second.out.find("\"start\":{\"level\":" + level + ","), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("Problem 1, level " + level + ":"), std::string::npos);
  // Another learner on the same account starts afresh.
  const Ended other = run_headless({"--practice", "--seed", "3", "--learner", "bo"}, "", Target::file);
  EXPECT_NE(other.out.find("Problem 1, level 1:"), std::string::npos);
  const Ended progress = run_headless({"--progress", "--learner", "ann"}, "", Target::file);
  EXPECT_TRUE(exited_with(progress.wait_status, 0));
  EXPECT_EQ(progress.out.substr(0, 22), "Learner: ann\nLevel: " + level + "\n");
  EXPECT_NE(progress.out.find("half: "), std::string::npos) << progress.out;
}

TEST(PracticeMemory, WithoutAStoreOneLineAndPracticeGoesOn) {
  const std::string folder = fresh_state_folder("broken");
  // A damaged file: set aside, one line, practice without memory.
  std::filesystem::create_directories(folder + "/complete-square");
  { std::ofstream(folder + "/complete-square/learners.sqlite") << "not a database, but text that fills a page"
                                                                << std::string(5000, 'x'); }
  const Ended damaged = run_headless({"--practice", "--seed", "1"}, "", Target::file);
  EXPECT_TRUE(exited_with(damaged.wait_status, 0));
  ASSERT_EQ(lines_of(damaged.err).size(), 1u) << damaged.err;
  EXPECT_EQ(damaged.err.rfind("complete-square: the learners' store ", 0), 0u) << damaged.err;
  EXPECT_TRUE(damaged.out.ends_with("DONE\n"));
  // No place at all: neither XDG_STATE_HOME nor HOME.
  const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  ::unsetenv("XDG_STATE_HOME");
  ::unsetenv("HOME");
  const Ended nowhere = run_headless({"--practice", "--seed", "1"}, "", Target::file);
  if (!home.empty()) ::setenv("HOME", home.c_str(), 1);
  fresh_state_folder("broken-after");
  EXPECT_TRUE(exited_with(nowhere.wait_status, 0));
  EXPECT_EQ(lines_of(nowhere.err).size(), 1u) << nowhere.err;
  EXPECT_EQ(nowhere.err.rfind("complete-square: no place for the learners' store", 0), 0u) << nowhere.err;
  EXPECT_EQ(nowhere.out.find("Learner:"), std::string::npos);
  // --progress reads only: it makes no store where there is none.
  const std::string empty = fresh_state_folder("read-only");
  const Ended progress = run_headless({"--progress"}, "", Target::file);
  EXPECT_TRUE(exited_with(progress.wait_status, 0));
  EXPECT_EQ(progress.err, "");
  EXPECT_FALSE(std::filesystem::exists(empty + "/complete-square/learners.sqlite"));
}

TEST(PracticeMemory, EndlessEmptyInputEndsAndEndlessAnswersStopAtTheSessionsEnd) {
  fresh_state_folder("endless");
  std::string empty(100000, '\n');
  const Ended idle = run_headless({"--practice", "--seed", "1"}, empty, Target::file);
  EXPECT_NE(idle.out.find("Nothing typed in 3 problems: practice stops."), std::string::npos);
  std::string zeros;
  for (int i = 0; i < 20000; ++i) zeros += "0\n";
  const Ended full = run_headless({"--practice", "--seed", "1"}, zeros, Target::file);
  EXPECT_NE(full.out.find("100 problems: enough for one session."), std::string::npos);
  EXPECT_NE(full.out.find("Problems done: 100\n"), std::string::npos);
}

}  // namespace
}  // namespace cs::pty
