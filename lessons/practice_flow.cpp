#include "lessons/practice_flow.hpp"

#include <optional>
#include <string>
#include <vector>

#include "tutor/exact_terms.hpp"
#include "tutor/terms.hpp"
#include "lessons/fading.hpp"
#include "tutor/try_steps.hpp"

namespace cs {
namespace {

ExactDerivation derivation_of(const Problem& p) {
  // Generated problems have a and b other than 0 and small values: always
  // derived.
  return derive_exactly(p.a, p.b, p.c).value();
}

}  // namespace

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

Text polynomial_text(const ExactDerivation& e) {
  return "f(x) = " + rendered_text<ExactTerms>(Polynomial<Rational>{e.a, e.b, e.c});
}

void PracticeFlow::show_worked(const Problem& problem) {
  const ExactDerivation e = derivation_of(problem);
  print_polynomial(e);
  try_flow_.work_problem(TryProblem{e, true}, {});
  try_flow_.show_completed_form(TryProblem{e, true});
}

bool PracticeFlow::goes_on() {
  input_.read_line("Enter: the next problem, q: stop ");
  const std::string_view line = input_.input_line();
  if (line.empty() && input_.keys_ran_out()) return false;
  return line != "q" && line != "Q";
}

std::optional<ProblemRecord> PracticeFlow::work_faded(const Problem& problem,
                                                      const std::vector<ProblemRecord>& history) {
  const ExactDerivation e = derivation_of(problem);
  const std::vector<TryStep> steps = steps_of(e);
  const std::vector<bool> theirs = steps_to_ask(history, steps.size());
  std::vector<TryStep> asked;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (theirs[i]) asked.push_back(steps[i]);
  }
  print_polynomial(e);
  PracticeProblemResult& result = outcome_.problems.emplace_back(PracticeProblemResult{problem, {}, {}});
  result.tried = try_flow_.work_problem(TryProblem{e, true}, asked);
  const TryOutcome& outcome = result.tried;
  int right = 0;
  for (const StepResult& r : outcome.steps) {
    if (r.unanswered) continue;
    ++outcome_.summary.steps_asked;
    if (r.right_first_time) ++right;
  }
  outcome_.summary.steps_right_first_time += right;
  if (!outcome.finished) return std::nullopt;
  try_flow_.show_completed_form(TryProblem{e, true});
  try_flow_.show_right_first_time(right, asked.size());
  ProblemRecord record;
  auto step = outcome.steps.begin();
  for (const bool learner : theirs) {
    if (!learner) {
      record.push_back(StepOutcome::worked);
    } else {
      record.push_back((step++)->right_first_time ? StepOutcome::right_first_time
                                                  : StepOutcome::not_first_time);
    }
  }
  result.steps = record;
  return record;
}

RunRecord PracticeFlow::record() const {
  RunRecord record = record_of(tutor_.record());
  record.practice = outcome_;
  return record;
}

RunRecord PracticeFlow::run(std::uint64_t seed) {
  tutor_.start_program();
  outcome_ = PracticeOutcome{};
  outcome_.seed = seed;
  try_flow_.let_q_end(true);
  console_.clear_screen();
  print_line("Complete the square: practice");
  print_line("Seed: " + std::to_string(seed));
  SplitMix64 random(seed);
  std::vector<ProblemRecord> history;
  for (int number = 1;; ++number) {
    const int level = level_after(history);
    const Problem problem = generate_problem(random, level);
    console_.end_line();
    print_line("Problem " + std::to_string(number) + ", level " + std::to_string(level) + ":");
    if (history.empty()) {
      show_worked(problem);
      history.emplace_back(steps_of(derivation_of(problem)).size(), StepOutcome::worked);
      outcome_.problems.push_back(PracticeProblemResult{problem, {}, history.back()});
    } else {
      const std::optional<ProblemRecord> record = work_faded(problem, history);
      if (!record) break;
      history.push_back(*record);
    }
    ++outcome_.summary.problems_done;
    outcome_.summary.level_reached = level_after(history);
    if (!goes_on()) break;
  }
  console_.end_line();
  print_line("Problems done: " + std::to_string(outcome_.summary.problems_done));
  print_line("Steps right first time: " + std::to_string(outcome_.summary.steps_right_first_time) + " of " +
             std::to_string(outcome_.summary.steps_asked));
  print_line("Level reached: " + std::to_string(outcome_.summary.level_reached));
  print_line("Seed: " + std::to_string(seed));
  print_line("DONE");
  RunRecord ended = record();
  ended.outcome = RunOutcome::done;
  return ended;
}

}  // namespace cs
