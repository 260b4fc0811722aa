// The try flow: the learner works out the value of each step before the
// tutor shows the block's lines. The flow asks through the line editor and
// judges with the step checker; what happened at each step is kept for the
// end of the run and for scripts.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/line_editor.hpp"
#include "runtime/text.hpp"
#include "exact/exact_derivation.hpp"
#include "exact/exact_view.hpp"
#include "lessons/run_record.hpp"
#include "lessons/step_checker.hpp"
#include "lessons/try_observer.hpp"
#include "tutor/try_steps.hpp"
#include "tutor/tutor.hpp"

namespace cs {

// A problem as the flow works it: its exact steps, and whether the blocks'
// lines show them in exact fractions (else in the house-style decimals of
// the tutor values, when the exact view cannot show the coefficients).
struct TryProblem {
  ExactDerivation exact;
  bool exact_lines = true;
};

// The problem of the entered coefficients: read exactly from their texts
// (`view`, their exact view), or, where the exact view cannot show them,
// the stored doubles exactly. None only when neither gives a problem (a or
// b 0).
std::optional<TryProblem> try_problem_of(const ExactView& view, const TutorValues& v);

class TryFlow {
 public:
  TryFlow(Tutor& tutor, Console& console, LineEditor& input)
      : tutor_(tutor), console_(console), input_(input) {}

  // The whole run with the learner doing the steps: the start of the usual
  // run (title, entry, the refusals, the echo), every step asked, then the
  // completed form, the count of steps right first time and "DONE". Input
  // that runs out ends the run at the step it left unanswered. Returns the
  // run's record, with the exact view it worked the problem from.
  RunRecord run();
  // The record of a try run so far, for a run cut short by an error.
  RunRecord record() const;

  // The blocks of the derivation after the echo, each step in `asked`
  // asked of the learner before its block's lines, the others shown
  // worked. Nothing printed before an answer shows it: a heading that holds
  // a number (the one that moves the square out) follows the answers.
  // Stops at a step whose answer never came.
  TryOutcome work_problem(const TryProblem& problem, std::span<const TryStep> asked);

  // The completed form after an empty line: "f(x) = a(x + h)² + k".
  void show_completed_form(const TryProblem& problem);
  // The line "Right first time: N of M steps" ("1 of 1 step").
  void show_right_first_time(int right, std::size_t asked);
  // That line, then the steps missed and the mistakes made, by name.
  void show_summary(const TryOutcome& outcome);

  // Whether "q" as an answer leaves the step unanswered, to end the run
  // (practice); otherwise it is an answer like any other.
  void let_q_end(bool on) { q_ends_ = on; }

  // The watcher told of each problem, prompt and block as they come
  // (lessons/try_observer.hpp); none by default.
  void watch(TryObserver* observer) { observer_ = observer; }

 private:
  StepResult ask_step(const TryProblem& problem, TryStep step);
  // The parts of a step broken down, each asked in turn.
  void ask_parts(const TryProblem& problem, StepResult& result);
  // The working with the learner's numbers, then the value: the step ends.
  void show_working(const TryProblem& problem, StepResult& result);
  void print_words(std::string_view text);

  Tutor& tutor_;
  Console& console_;
  LineEditor& input_;
  TryOutcome outcome_;
  // The derivation carried on from the learner's own values (rounded
  // decimals taken as right), the problem's where nothing was rounded.
  ExactDerivation theirs_;
  bool q_ends_ = false;
  TryObserver* observer_ = nullptr;
};

// The prompt of a step, ending in "= " (a question for the whole addend).
// After two wrong answers it offers the hint.
Text step_prompt(TryStep step, bool a_factored, bool offer_hint);

}  // namespace cs
