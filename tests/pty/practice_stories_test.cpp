// Whole practice runs of the built program with piped answers, for three
// learners: one always right, one right and then always wrong, one wrong at
// a single kind of step. What each run did is read back from its --json
// result: the level of each problem, the steps shown worked and asked.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "exact/exact_derivation.hpp"
#include "headless_program.hpp"
#include "practice_answers.hpp"
#include "lessons/mastery.hpp"
#include "lessons/step_checker.hpp"
#include "lessons/problem_generator.hpp"
#include "tutor/try_steps.hpp"

namespace cs::pty {
namespace {

// The text without the parts a step broke into ("parts":[...]), so that
// only the steps a problem asked are read.
std::string without_parts(const std::string& json) {
  std::string out;
  static const std::string key = "\"parts\":[";
  std::size_t from = 0;
  for (std::size_t at = json.find(key); at != std::string::npos; at = json.find(key, from)) {
    out.append(json, from, at - from);
    int depth = 0;
    std::size_t i = at + key.size() - 1;
    for (; i < json.size(); ++i) {
      if (json[i] == '[') ++depth;
      if (json[i] == ']' && --depth == 0) break;
    }
    from = i + 1;
  }
  out.append(json, from, std::string::npos);
  return out;
}

struct ProblemSeen {
  int level = 0;
  std::vector<std::string> shown;
  std::vector<std::string> asked;
  std::vector<bool> right_first_time;
};

std::vector<std::string> strings_in(const std::string& list) {
  std::vector<std::string> out;
  static const std::regex quoted("\"([a-z_]+)\"");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), quoted); it != std::sregex_iterator(); ++it) {
    out.push_back((*it)[1]);
  }
  return out;
}

// The problems of a practice's JSON result, in order.
std::vector<ProblemSeen> problems_in(const std::string& json) {
  std::vector<ProblemSeen> seen;
  static const std::regex problem(R"re(\{"level":(\d),"a":)re");
  std::vector<std::size_t> starts;
  std::vector<int> levels;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), problem); it != std::sregex_iterator(); ++it) {
    starts.push_back(static_cast<std::size_t>(it->position()));
    levels.push_back(std::stoi((*it)[1]));
  }
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : json.size();
    const std::string chunk = without_parts(json.substr(starts[i], end - starts[i]));
    ProblemSeen p;
    p.level = levels[i];
    const std::size_t shown = chunk.find("\"shown\":[") + 9;
    p.shown = strings_in(chunk.substr(shown, chunk.find(']', shown) - shown));
    const std::size_t asked = chunk.find("\"asked\":");
    const std::string asked_part = chunk.substr(asked, chunk.find(",\"finished\":") - asked);
    static const std::regex step(R"re("step":"([a-z_]+)")re");
    for (auto it = std::sregex_iterator(asked_part.begin(), asked_part.end(), step); it != std::sregex_iterator(); ++it) {
      p.asked.push_back((*it)[1]);
    }
    static const std::regex first(R"re("right_first_time":(true|false),"ended")re");
    for (auto it = std::sregex_iterator(asked_part.begin(), asked_part.end(), first); it != std::sregex_iterator(); ++it) {
      p.right_first_time.push_back((*it)[1] == "true");
    }
    seen.push_back(p);
  }
  return seen;
}

struct Story {
  Ended ended;
  std::vector<ProblemSeen> problems;
};

Story practise(const std::string& name, std::uint64_t seed, int problems, const Policy& right) {
  const std::string folder = temp_path("stories-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ::setenv("XDG_STATE_HOME", folder.c_str(), 1);
  Story story;
  story.ended = run_headless({"--practice", "--seed", std::to_string(seed), "--json"},
                             practice_answers(seed, problems, right, "q\n"), Target::file);
  story.problems = problems_in(story.ended.out);
  return story;
}

bool has(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

TEST(PracticeStories, AlwaysRightMovesUpAndMeetsEachNewStepWorkedFirst) {
  const Story s = practise("right", 2, 40, [](int, StepKind) { return true; });
  ASSERT_TRUE(WIFEXITED(s.ended.wait_status) && WEXITSTATUS(s.ended.wait_status) == 0) << s.ended.err;
  ASSERT_EQ(s.problems.size(), 40u);
  for (std::size_t i = 1; i < s.problems.size(); ++i) {
    EXPECT_GE(s.problems[i].level, s.problems[i - 1].level) << "never down, problem " << i + 1;
  }
  EXPECT_GE(s.problems.back().level, 3);
  // Level 3 brings in factoring a out: its first problem shows it worked.
  const auto third = std::find_if(s.problems.begin(), s.problems.end(),
                                  [](const ProblemSeen& p) { return p.level == 3; });
  ASSERT_NE(third, s.problems.end());
  EXPECT_TRUE(has(third->shown, "b_over_a"));
  EXPECT_FALSE(has(third->asked, "b_over_a"));
  // Before moving up, a problem with every step asked and right.
  for (std::size_t i = 1; i < s.problems.size(); ++i) {
    if (s.problems[i].level > s.problems[i - 1].level) {
      EXPECT_TRUE(s.problems[i - 1].shown.empty()) << "problem " << i;
    }
  }
}

TEST(PracticeStories, RightThenAlwaysWrongIsShownTheStepsAgainAndMovedBack) {
  const Story s = practise("fails", 2, 36, [](int n, StepKind) { return n < 18; });
  ASSERT_EQ(s.problems.size(), 36u);
  const int highest = std::max_element(s.problems.begin(), s.problems.end(),
                                       [](const ProblemSeen& x, const ProblemSeen& y) {
                                         return x.level < y.level;
                                       })->level;
  EXPECT_GE(highest, 2);
  EXPECT_LT(s.problems.back().level, highest) << "the level goes down";
  EXPECT_NE(s.ended.out.find("\"level_reached\":" + std::to_string(s.problems.back().level)),
            std::string::npos);
  // A step missed in two problems running is shown worked within the
  // next two problems that have it (b ÷ a leaves with levels 1 and 2).
  for (std::size_t i = 18; i + 3 < s.problems.size(); ++i) {
    for (const std::string& step : s.problems[i].asked) {
      if (!has(s.problems[i + 1].asked, step)) continue;
      const auto in = [&](const ProblemSeen& p) { return has(p.asked, step) || has(p.shown, step); };
      if (!in(s.problems[i + 2]) && !in(s.problems[i + 3])) continue;
      EXPECT_TRUE(has(s.problems[i + 2].shown, step) || has(s.problems[i + 3].shown, step))
          << step << " after problem " << i + 2;
    }
  }
}

TEST(PracticeStories, WrongAtOneStepOnlyKeepsItWorkedAndNamesItToPractise) {
  const Story s = practise("one-step", 2, 30, [](int, StepKind k) { return k != StepKind::outside_term; });
  ASSERT_EQ(s.problems.size(), 30u);
  int asked = 0;
  for (std::size_t i = 0; i + 1 < s.problems.size(); ++i) {
    EXPECT_EQ(s.problems[i].level, 1) << "no level up with a step not mastered";
    if (has(s.problems[i].asked, "outside_term")) ++asked;
  }
  EXPECT_GT(asked, 3);
  // Never asked in three problems in a row: a second miss shows it worked.
  for (std::size_t i = 0; i + 2 < s.problems.size(); ++i) {
    EXPECT_FALSE(has(s.problems[i].asked, "outside_term") && has(s.problems[i + 1].asked, "outside_term") &&
                 has(s.problems[i + 2].asked, "outside_term"))
        << "problem " << i + 1;
  }
  EXPECT_NE(s.ended.out.find("Practise next: term outside"), std::string::npos) << s.ended.out;
}

}  // namespace
}  // namespace cs::pty
