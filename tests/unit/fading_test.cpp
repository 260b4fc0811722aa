// The fading of practice: from what happened so far to the steps asked
// next and the level of the next problem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lessons/fading.hpp"

namespace cs {
namespace {

// One problem as letters, first step first: 'w' worked by the tutor, 'r'
// right first time, 'x' not right first time.
ProblemRecord problem(const std::string& letters) {
  ProblemRecord steps;
  for (const char c : letters) {
    steps.push_back(c == 'w'   ? StepOutcome::worked
                    : c == 'r' ? StepOutcome::right_first_time
                               : StepOutcome::not_first_time);
  }
  return steps;
}

std::vector<ProblemRecord> history_of(const std::vector<std::string>& problems) {
  std::vector<ProblemRecord> history;
  for (const std::string& p : problems) history.push_back(problem(p));
  return history;
}

// The steps asked as letters: 'a' asked, '.' shown worked.
std::string asked_letters(const std::vector<bool>& asked) {
  std::string letters;
  for (const bool a : asked) letters += a ? 'a' : '.';
  return letters;
}

struct FadingCase {
  std::vector<std::string> history;
  std::size_t step_count;
  std::string asked;
};

TEST(Fading, StepsAskedNext) {
  const std::vector<FadingCase> cases = {
      // Problem 1 is worked in full; then one more of the last steps each time.
      {{}, 5, "....."},
      {{"wwwww"}, 5, "....a"},
      {{"wwwww", "wwwwr"}, 5, "...aa"},
      {{"wwwww", "wwwwr", "wwwrr"}, 6, "...aaa"},
      {{"wwwww", "wwwwr", "wwwrr", "wwrrr", "wrrrr"}, 5, "aaaaa"},
      {{"wwwww", "wwwwr", "wwwrr", "wwrrr", "wrrrr", "rrrrr", "rrrrr"}, 5, "aaaaa"},
      // The factoring step comes first, so it is the last to fade.
      {{"wwwww", "wwwwr", "wwwrr", "wwrrr", "wrrrr"}, 6, ".aaaaa"},
      {{"wwwww", "wwwwr", "wwwrr", "wwrrr", "wrrrr", "rrrrr"}, 6, "aaaaaa"},
      // Wrong answers do not hold the fading back.
      {{"wwwww", "wwwwx"}, 5, "...aa"},
      // A step not right first time is asked again, matched from the end,
      // whether or not the fading has reached it.
      {{"wwwwww", "xrrrrr"}, 6, "a...aa"},
      {{"wwwwww", "wxrrrr"}, 5, "a..aa"},
      {{"wwwwww", "xrrrrr"}, 5, "...aa"},  // no factoring step to ask
      {{"wwwww", "xwwwr"}, 6, ".a..aa"},
  };
  for (const FadingCase& c : cases) {
    EXPECT_EQ(asked_letters(steps_to_ask(history_of(c.history), c.step_count)), c.asked)
        << ::testing::PrintToString(c.history) << ", " << c.step_count << " steps";
  }
}

struct LevelCase {
  std::vector<std::string> history;
  int level;
};

TEST(Fading, LevelOfTheNextProblem) {
  const std::vector<std::string> five_right = {"wwwwr", "wwwrr", "wwrrr", "wrrrr", "rrrrr"};
  const auto after = [](std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
  };
  const std::vector<LevelCase> cases = {
      {{}, 1},
      {{"wwwww"}, 1},
      {after({"wwwww"}, {"wwwwr", "wwwrr", "wwrrr", "wrrrr"}), 1},
      {after({"wwwww"}, five_right), 2},
      // A step not right first time starts the count again.
      {after({"wwwww", "wwwwr", "wwwrr", "wwxrr"}, {"wrrrr", "rrrrr", "rrrrr", "rrrrr"}), 1},
      {after({"wwwww", "wwwwr", "wwwrr", "wwxrr"}, five_right), 2},
      // The count starts again at each new level.
      {after(after({"wwwww"}, five_right), {"rrrrr", "rrrrr", "rrrrr", "rrrrr"}), 2},
      {after(after({"wwwww"}, five_right), five_right), 3},
      // A worked problem in the middle neither counts nor breaks the run.
      {after({"wwwww", "wwwwr", "wwwww"}, {"rrrrr", "rrrrr", "rrrrr", "rrrrr"}), 2},
  };
  for (const LevelCase& c : cases) {
    EXPECT_EQ(level_after(history_of(c.history)), c.level) << ::testing::PrintToString(c.history);
  }
  // The highest level is kept.
  std::vector<std::string> long_run = {"wwwww"};
  for (int i = 0; i < 60; ++i) long_run.push_back("rrrrrr");
  EXPECT_EQ(level_after(history_of(long_run)), 6);
}

}  // namespace
}  // namespace cs
