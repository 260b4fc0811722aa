// The fading of practice, as pure functions of what happened so far.
//
// Backward fading: the first problem is worked in full by the tutor; in the
// second the last step is the learner's, in the third the last two, and so
// on until the learner does every step. A step the learner did not get
// right first time (a wrong answer, a hint, or the value given at the end)
// is the learner's again in the next problem. Steps are matched from the
// end, so the last step of a problem with a factoring step and of one
// without are the same step.
//
// Levels: practice starts at the lowest level, and five problems in a row
// at one level with every step the learner was asked right first time move
// it up one (the highest level stays). The problem shown worked counts for
// neither; a step not right first time starts the count again.
#pragma once

#include <cstddef>
#include <vector>

namespace cs {

enum class StepOutcome {
  worked,            // shown by the tutor, not asked
  right_first_time,  // asked, and the first answer was right
  not_first_time,    // asked, and a wrong answer, a hint or the given value came first
};

// How each step of one problem went, first to last.
using ProblemRecord = std::vector<StepOutcome>;

inline constexpr int problems_to_move_up = 5;

// Which of the `step_count` steps of the next problem the learner is asked,
// first to last, after the problems of `history` (oldest first).
std::vector<bool> steps_to_ask(const std::vector<ProblemRecord>& history, std::size_t step_count);

// The level of the next problem after `history`.
int level_after(const std::vector<ProblemRecord>& history);

}  // namespace cs
