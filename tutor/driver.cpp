#include <memory>

#include "exact/exact_view.hpp"
#include "tutor/derivation_steps.hpp"
#include "tutor/tutor.hpp"

namespace cs {

// A refused case is one line in place of the echo and the derivation; then
// the run ends normally, as after "DONE". Nothing overflows in the exact
// view, so it follows the overflow refusal as it follows "DONE".
void Tutor::finish_run(RunOutcome outcome, std::string_view line) {
  outcome_ = outcome;
  console_.print_text(line);
  console_.end_line();
  if (outcome == RunOutcome::done || outcome == RunOutcome::refused_overflow) {
    print_exact_view();
    if (options_.exact_view_in_record) exact_view_of_entry();
  }
}

void Tutor::end_unanswered() { outcome_ = RunOutcome::unanswered; }

const ExactView& Tutor::exact_view_of_entry() {
  if (!exact_view_) {
    exact_view_ = std::make_shared<const ExactView>(
        view_exactly(values_.a_text, values_.b_text, values_.c_text));
  }
  return *exact_view_;
}

void Tutor::start_program() {
  store_.reset();
  values_ = TutorValues{};
  outcome_ = RunOutcome::unfinished;
  exact_view_.reset();
}

RunOutcome Tutor::begin_run() {
  start_program();
  console_.clear_screen();
  console_.print_text("Complete the square");
  console_.end_line();
  console_.print_text("f(x)=ax\xFD + bx + c");
  console_.end_line();
  enter_coefficients();
  console_.end_line();
  const auto refuse = [this](RunOutcome refusal, std::string_view line) {
    finish_run(refusal, line);
    return refusal;
  };
  if (values_.b == 0) return refuse(RunOutcome::refused_b_zero, "Cannot complete the square - b=0");
  if (values_.a == 0) return refuse(RunOutcome::refused_a_zero, "Cannot complete the square - a=0");
  // A store that faulted would leave its value as it was, and the
  // transcript would show false algebra from there on.
  if (first_faulting_step(values_)) {
    return refuse(RunOutcome::refused_overflow, "Cannot complete the square - overflow");
  }
  return RunOutcome::unfinished;
}

TutorRecord Tutor::run_tutor() {
  if (begin_run() != RunOutcome::unfinished) return record();
  echo_polynomial();
  print_derivation();
  // Every end of the run returns to the session, the refusals too: an end
  // by a throw cost a refused run some 18,000 instructions in the unwinder,
  // 7% of the whole run with the program's start.
  finish_run(RunOutcome::done, "DONE");
  return record();
}

}  // namespace cs
