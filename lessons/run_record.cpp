/*
 * Derives counts and lists from the recorded steps of a run, without changing the record. The
 * per-step results feed the per-problem ones, which summary_of adds up over a session, while
 * add_mistakes serves both a single step and a whole problem.
 */
#include "lessons/run_record.hpp"

#include <algorithm>
#include <utility>

namespace cs {

int TryOutcome::right_first_time() const {
  return static_cast<int>(std::count_if(steps.begin(), steps.end(),
                                        [](const StepResult& r) { return r.right_first_time; }));
}

std::vector<TryStep> TryOutcome::missed() const {
  std::vector<TryStep> missed;
  for (const StepResult& r : steps) {
    if (!r.right_first_time && !r.unanswered) missed.push_back(r.step);
  }
  return missed;
}

namespace {

// Appends to the caller's list, so one list passed through several steps stays free of repeats. A
// step's own checks come before those of its parts, which are visited recursively.
void add_mistakes(const StepResult& r, std::vector<WrongMove>& mistakes) {
  for (const StepCheck& check : r.checks) {
    if (is_named(check.move) &&
        std::find(mistakes.begin(), mistakes.end(), check.move) == mistakes.end()) {
      mistakes.push_back(check.move);
    }
  }
  for (const StepResult& part : r.parts) add_mistakes(part, mistakes);
}

}  // namespace

std::vector<WrongMove> StepResult::mistakes() const {
  std::vector<WrongMove> mistakes;
  add_mistakes(*this, mistakes);
  return mistakes;
}

std::string_view ended_name(const StepResult& step) {
  // Right is tested first, so it wins if both flags are set.
  return step.right ? "right" : step.shown ? "shown" : "unanswered";
}

std::vector<WrongMove> TryOutcome::mistakes() const {
  std::vector<WrongMove> mistakes;
  for (const StepResult& r : steps) add_mistakes(r, mistakes);
  return mistakes;
}

PracticeSummary summary_of(const PracticeOutcome& outcome) {
  PracticeSummary summary;
  // An unfinished last problem holds the progress before it.
  summary.level_reached = outcome.problems.empty() ? outcome.start.mastery.level
                                                   : outcome.problems.back().after.mastery.level;
  for (const PracticeProblemResult& p : outcome.problems) {
    // Only finished problems count as done, but the answered steps of an unfinished one still
    // enter the two step counts below.
    if (p.tried.finished) ++summary.problems_done;
    summary.steps_asked += static_cast<int>(std::count_if(
        p.tried.steps.begin(), p.tried.steps.end(), [](const StepResult& r) { return !r.unanswered; }));
    summary.steps_right_first_time += p.tried.right_first_time();
  }
  return summary;
}

RunRecord record_of(TutorRecord tutor) {
  RunRecord record;
  // Assigns through the base, so only the tutor's part is replaced and the other fields keep their
  // defaults.
  static_cast<TutorRecord&>(record) = std::move(tutor);
  return record;
}

}  // namespace cs
