/*
 * Runs a practice session from loading the learner to the closing summary. run takes the progress
 * from the store, then for each problem draws one at the current level and hands it to
 * work_problem, which asks or shows its steps, moves mastery and reviews on and writes them to the
 * store. The progress and the list of due reviews live in run and are changed in place, so each
 * problem sees what the last one left. Everything to be reported gathers in outcome_, which run
 * resets at its start and record can copy at any point.
 */
#include "lessons/practice_flow.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "lessons/practice_summary.hpp"
#include "lessons/review_schedule.hpp"
#include "tutor/exact_terms.hpp"
#include "tutor/terms.hpp"
#include "tutor/try_steps.hpp"

namespace cs {
namespace {

ExactDerivation derivation_of(const Problem& p) {
  // Generated problems have a and b other than 0 and small values: always
  // derived.
  return derive_exactly(p.a, p.b, p.c).value();
}

bool contains(const std::vector<StepKind>& kinds, StepKind kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Whether nothing was typed at any step of the problem (all answers empty).
bool nothing_typed(const TryOutcome& tried) {
  return std::all_of(tried.steps.begin(), tried.steps.end(), [](const StepResult& r) {
    return std::all_of(r.answers.begin(), r.answers.end(), [](const Text& t) { return t.empty(); });
  });
}

}  // namespace

// A hint counts as hint_first only when it is the first check; a hint after a wrong answer leaves
// the step at wrong_first.
Answer answer_of(const StepResult& result) {
  if (result.right_first_time) return Answer::right_first_time;
  if (!result.checks.empty() && result.checks.front().verdict == Verdict::hint_asked) {
    return Answer::hint_first;
  }
  return Answer::wrong_first;
}

void PracticeFlow::print_line(std::string_view text) {
  console_.print_text(text);
  console_.end_line();
}

// The polynomial as given, in exact terms: "f(x) = (3/4)x² - 3x + 1".
void PracticeFlow::print_polynomial(const ExactDerivation& e) {
  console_.print_text("f(x) = ");
  render<ExactTerms>(Polynomial<Rational>{e.a, e.b, e.c},
                     [this](std::string_view piece) { console_.print_text(piece); });
  console_.end_line();
}

bool PracticeFlow::goes_on() {
  input_.read_line("Enter: the next problem, q: stop ");
  const std::string_view line = input_.input_line();
  // Both tests are needed: text typed just before the input ended is still taken as an answer to
  // this prompt.
  if (line.empty() && input_.keys_ran_out()) {
    outcome_.end = PracticeEnd::input_ended;
    return false;
  }
  return line != "q" && line != "Q";
}

void PracticeFlow::note(const StoreProblem& problem) {
  // Keeps the first problem only, so a later one cannot replace the reason the store first gave.
  if (problem && !outcome_.store_problem) outcome_.store_problem = problem;
}

bool PracticeFlow::work_problem(const Problem& problem, LearnerProgress& progress,
                                std::vector<StepKind>& due, LearnerStore& store) {
  const ExactDerivation e = derivation_of(problem);
  const std::vector<TryStep> steps = steps_of(e);
  std::vector<StepKind> kinds;
  for (const TryStep step : steps) kinds.push_back(step_kind_of(step));
  const std::vector<bool> theirs = steps_asked(progress.mastery, kinds);
  // The reference points into outcome_.problems, so nothing may be added to that vector while it
  // is in use.
  PracticeProblemResult& result = outcome_.problems.emplace_back();
  result.problem = problem;
  std::vector<TryStep> asked;
  std::vector<bool> was_asked(steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // A review on time is asked whatever the fading says.
    was_asked[i] = theirs[i] || contains(due, kinds[i]);
    if (was_asked[i]) {
      asked.push_back(steps[i]);
    } else {
      result.shown.push_back(steps[i]);
    }
  }
  print_polynomial(e);
  result.tried = try_flow_.work_problem(TryProblem{e, true}, asked);
  // Set already here so that a problem broken off below reports the progress unchanged; such a
  // problem reaches neither the mastery nor the store.
  result.after = progress;
  const TryOutcome& tried = result.tried;
  if (!tried.finished) {
    const StepResult& last = tried.steps.back();
    outcome_.end = last.quit ? PracticeEnd::stopped : PracticeEnd::input_ended;
    return false;
  }
  try_flow_.show_completed_form(TryProblem{e, true});
  if (!asked.empty()) try_flow_.show_right_first_time(tried.right_first_time(), asked.size());

  // tried.steps holds results for the asked steps alone, in order, so this iterator moves on only
  // at those. With was_asked {false, true, true}, the second step takes the first result and the
  // third step the second.
  auto answered = tried.steps.begin();
  std::vector<RecordedAnswer> recorded;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Answer answer = was_asked[i] ? answer_of(*answered++) : Answer::shown_worked;
    result.steps.push_back(StepAnswer{kinds[i], answer});
    recorded.push_back(RecordedAnswer{outcome_.today, problem.level, kinds[i], answer});
    // One asking settles the review for this run, whatever the answer; later problems go back to
    // the fading rules. was_asked was fixed beforehand, so erasing here cannot change this
    // problem.
    if (was_asked[i]) std::erase(due, kinds[i]);
  }
  progress.mastery = mastery_after(progress.mastery, result.steps);
  // Takes the mastery just updated above, so these two lines cannot be swapped.
  progress.reviews = reviews_after(progress.reviews, progress.mastery, result.steps, outcome_.today);
  result.after = progress;
  note(store.record_problem(outcome_.learner, progress, recorded));
  return true;
}

RunRecord PracticeFlow::record() const {
  RunRecord record = record_of(tutor_.record());
  record.practice = outcome_;
  return record;
}

RunRecord PracticeFlow::run(const PracticeSetup& setup) {
  tutor_.start_program();
  outcome_ = PracticeOutcome{};
  outcome_.seed = setup.seed;
  outcome_.learner = setup.learner;
  outcome_.today = setup.today;
  // Declared in run's own scope because `store` may refer to it until the end of the run.
  NullLearnerStore no_memory;
  LearnerStore& store = setup.store != nullptr ? *setup.store : no_memory;
  const LoadedLearner loaded = store.load(setup.learner);
  note(loaded.problem);
  LearnerProgress progress = loaded.record.progress;
  outcome_.start = progress;
  outcome_.due_at_start = due_on(progress.reviews, setup.today);
  std::vector<StepKind> due = outcome_.due_at_start;

  try_flow_.let_q_end(true);
  console_.clear_screen();
  print_line("Complete the square: practice");
  print_line("Seed: " + std::to_string(setup.seed));
  // Asked after load, since a store that failed to load may have given up, and then no learner is
  // announced.
  if (store.remembers()) {
    print_line("Learner: " + shown_name(setup.learner));
    if (!due.empty()) print_line("Due for review: " + step_kind_list(due));
  }
  ProblemStream stream(setup.seed);
  int idle = 0;
  for (int number = 1;; ++number) {
    const int level = progress.mastery.level;
    const Problem problem = stream.next(level);
    console_.end_line();
    print_line("Problem " + std::to_string(number) + ", level " + std::to_string(level) + ":");
    if (!work_problem(problem, progress, due, store)) break;
    const TryOutcome& tried = outcome_.problems.back().tried;
    // A problem with no step asked leaves the count as it was: nothing_typed would be true of its
    // empty list, and the learner had no chance to type. After two idle problems, one shown wholly
    // worked keeps the count at 2.
    if (!tried.steps.empty()) idle = nothing_typed(tried) ? idle + 1 : 0;
    if (idle == idle_problems_to_end) {
      outcome_.end = PracticeEnd::idle;
      console_.end_line();
      print_line("Nothing typed in " + std::to_string(idle_problems_to_end) +
                 " problems: practice stops.");
      break;
    }
    if (number == most_practice_problems) {
      outcome_.end = PracticeEnd::session_full;
      console_.end_line();
      print_line(std::to_string(most_practice_problems) + " problems: enough for one session.");
      break;
    }
    if (!goes_on()) break;
  }
  // Read again at the end, because the store may have given up during the session.
  outcome_.remembers = store.remembers();
  console_.end_line();
  for (const Text& line : summary_lines(outcome_)) print_line(line);
  print_line("Seed: " + std::to_string(setup.seed));
  print_line("DONE");
  RunRecord ended = record();
  ended.outcome = RunOutcome::done;
  return ended;
}

}  // namespace cs
