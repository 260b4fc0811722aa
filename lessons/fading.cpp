#include "lessons/fading.hpp"

#include <algorithm>

#include "lessons/problem_generator.hpp"

namespace cs {
namespace {

// Every step asked, and each right first time; at least one asked.
bool all_right_first_time(const ProblemRecord& problem) {
  bool asked = false;
  for (const StepOutcome step : problem) {
    if (step == StepOutcome::not_first_time) return false;
    if (step == StepOutcome::right_first_time) asked = true;
  }
  return asked;
}

}  // namespace

std::vector<bool> steps_to_ask(const std::vector<ProblemRecord>& history, std::size_t step_count) {
  std::vector<bool> asked(step_count, false);
  // One more of the last steps with each problem done.
  const std::size_t faded = std::min(history.size(), step_count);
  std::fill(asked.end() - static_cast<std::ptrdiff_t>(faded), asked.end(), true);
  if (!history.empty()) {
    const ProblemRecord& before = history.back();
    for (std::size_t from_end = 0; from_end < before.size() && from_end < step_count; ++from_end) {
      if (before[before.size() - 1 - from_end] == StepOutcome::not_first_time) {
        asked[step_count - 1 - from_end] = true;
      }
    }
  }
  return asked;
}

int level_after(const std::vector<ProblemRecord>& history) {
  int level = lowest_level;
  int in_a_row = 0;
  for (const ProblemRecord& problem : history) {
    if (!all_right_first_time(problem)) {
      // A problem shown worked neither counts nor breaks the run.
      const bool worked = std::all_of(problem.begin(), problem.end(),
                                      [](StepOutcome s) { return s == StepOutcome::worked; });
      if (!worked) in_a_row = 0;
      continue;
    }
    if (++in_a_row == problems_to_move_up) {
      level = std::min(level + 1, highest_level);
      in_a_row = 0;
    }
  }
  return level;
}

}  // namespace cs
