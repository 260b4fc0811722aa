// Simulated learners through the mastery and fading: learners whose state
// is known (each skill truly learned or not, answering with the guess and
// slip of the model), and learners with a fixed way of answering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "lessons/mastery.hpp"
#include "lessons/practice_random.hpp"

namespace cs {
namespace {

double uniform(SplitMix64& random) { return static_cast<double>(random.next() >> 11) * 0x1.0p-53; }

// One problem at the state's level: the steps shown worked and the answers
// to those asked, from `answer(step)`.
std::vector<StepAnswer> one_problem(const MasteryState& state, const std::function<Answer(StepKind)>& answer) {
  const auto steps = steps_of_level(state.level);
  const std::vector<bool> asked = steps_asked(state, steps);
  std::vector<StepAnswer> done;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    done.push_back({steps[i], asked[i] ? answer(steps[i]) : Answer::shown_worked});
  }
  return done;
}

TEST(MasterySimulation, MasteredMeansTrulyLearned) {
  constexpr int learners = 10'000;
  constexpr int problems = 40;
  SplitMix64 random(20240601);
  long declared = 0;
  long truly = 0;
  for (int n = 0; n < learners; ++n) {
    std::array<bool, step_kind_count> learned{};
    for (const StepKind kind : all_step_kinds) {
      learned[static_cast<std::size_t>(kind)] = uniform(random) < tracing_parameters(kind).learned_at_start;
    }
    std::array<bool, step_kind_count> counted{};
    MasteryState state = initial_mastery();
    for (int p = 0; p < problems; ++p) {
      const auto done = one_problem(state, [&](StepKind kind) {
        const TracingParameters t = tracing_parameters(kind);
        const bool knows = learned[static_cast<std::size_t>(kind)];
        return uniform(random) < (knows ? 1 - t.slips : t.guesses) ? Answer::right_first_time
                                                                   : Answer::wrong_first;
      });
      // Each opportunity, asked or shown worked, may teach the step.
      for (const StepAnswer& s : done) {
        bool& knows = learned[static_cast<std::size_t>(s.step)];
        knows = knows || uniform(random) < tracing_parameters(s.step).learns;
      }
      state = mastery_after(state, done);
      for (const StepKind kind : all_step_kinds) {
        const auto k = static_cast<std::size_t>(kind);
        if (counted[k] || !is_mastered(state.skill(kind))) continue;
        counted[k] = true;
        ++declared;
        if (learned[k]) ++truly;
      }
    }
  }
  ASSERT_GT(declared, learners);  // most learners master something
  const double share = static_cast<double>(truly) / static_cast<double>(declared);
  EXPECT_GE(share, 0.95) << truly << " of " << declared << " declared mastered truly learned";
}

// Learners who always answer the same way, through a whole practice.
struct Story {
  const char* what;
  std::function<Answer(int problem, StepKind)> answer;
};

struct Practice {
  std::vector<int> levels;                      // of each problem
  std::vector<std::vector<StepAnswer>> problems;
  MasteryState last;
};

Practice practise(const Story& story, int problems) {
  Practice practice;
  MasteryState state = initial_mastery();
  for (int p = 0; p < problems; ++p) {
    practice.levels.push_back(state.level);
    practice.problems.push_back(one_problem(state, [&](StepKind k) { return story.answer(p, k); }));
    state = mastery_after(state, practice.problems.back());
  }
  practice.last = state;
  return practice;
}

std::optional<Answer> answer_to(const std::vector<StepAnswer>& problem, StepKind kind) {
  for (const StepAnswer& s : problem) {
    if (s.step == kind) return s.answer;
  }
  return std::nullopt;
}

const Story always_right = {"always right", [](int, StepKind) { return Answer::right_first_time; }};
const Story right_then_wrong = {"right for 11 problems, then always wrong",
                                [](int p, StepKind) { return p < 11 ? Answer::right_first_time : Answer::wrong_first; }};

TEST(MasterySimulation, StepMissedIsShownWorkedWithinTwoProblems) {
  const std::vector<Story> stories = {
      {"always wrong on the constant",
       [](int, StepKind k) { return k == StepKind::constant ? Answer::wrong_first : Answer::right_first_time; }},
      {"always asks a hint on the move outside",
       [](int, StepKind k) { return k == StepKind::outside_term ? Answer::hint_first : Answer::right_first_time; }},
      {"always wrong", [](int, StepKind) { return Answer::wrong_first; }},
      right_then_wrong,
  };
  for (const Story& story : stories) {
    const Practice practice = practise(story, 60);
    const auto& problems = practice.problems;
    for (std::size_t p = 0; p < problems.size(); ++p) {
      for (const StepAnswer& missed : problems[p]) {
        if (missed.answer != Answer::wrong_first && missed.answer != Answer::hint_first) continue;
        // The next two problems that have the step (a lower level may not).
        int seen = 0;
        bool shown = false;
        for (std::size_t q = p + 1; q < problems.size() && seen < 2; ++q) {
          const auto answer = answer_to(problems[q], missed.step);
          if (!answer) continue;
          ++seen;
          shown = shown || answer == Answer::shown_worked;
        }
        if (seen < 2) continue;  // too near the end of the practice to tell
        EXPECT_TRUE(shown) << story.what << ": " << step_kind_name(missed.step) << " missed in problem "
                           << p + 1;
      }
    }
  }
}

TEST(MasterySimulation, LevelsFollowTheLearner) {
  // Always right: up through every level, each new kind of step shown
  // worked where it comes in, and every step asked by the end.
  const Practice right = practise(always_right, 60);
  EXPECT_EQ(right.last.level, 6);
  const auto first_at_3 = std::find(right.levels.begin(), right.levels.end(), 3) - right.levels.begin();
  ASSERT_LT(first_at_3, 60);
  EXPECT_EQ(answer_to(right.problems[static_cast<std::size_t>(first_at_3)], StepKind::factor_out),
            Answer::shown_worked);
  for (const StepAnswer& s : right.problems.back()) EXPECT_EQ(s.answer, Answer::right_first_time);
  // Promotion only after a problem with every step asked and right.
  for (std::size_t p = 1; p < right.levels.size(); ++p) {
    if (right.levels[p] <= right.levels[p - 1]) continue;
    for (const StepAnswer& s : right.problems[p - 1]) {
      EXPECT_EQ(s.answer, Answer::right_first_time) << "problem " << p << " before level " << right.levels[p];
    }
  }

  // Right, then always wrong: back down to the lowest level, two poor
  // problems a level (a problem all shown worked counts for neither), and
  // there each step shown worked again within every three problems.
  const Practice fell = practise(right_then_wrong, 40);
  const int reached = fell.levels[11];
  ASSERT_GT(reached, 1);
  const auto down = static_cast<std::size_t>(
      std::find(fell.levels.begin() + 11, fell.levels.end(), 1) - fell.levels.begin());
  EXPECT_LE(down, static_cast<std::size_t>(11 + 3 * (reached - 1)));
  ASSERT_LT(down + 3, fell.levels.size());
  EXPECT_TRUE(std::all_of(fell.levels.begin() + static_cast<std::ptrdiff_t>(down), fell.levels.end(),
                          [](int level) { return level == 1; }));
  for (const StepKind kind : steps_of_level(1)) {
    for (std::size_t p = down; p + 3 <= fell.problems.size(); ++p) {
      const bool shown = answer_to(fell.problems[p], kind) == Answer::shown_worked ||
                         answer_to(fell.problems[p + 1], kind) == Answer::shown_worked ||
                         answer_to(fell.problems[p + 2], kind) == Answer::shown_worked;
      EXPECT_TRUE(shown) << step_kind_name(kind) << " from problem " << p + 1;
    }
  }
}

}  // namespace
}  // namespace cs
