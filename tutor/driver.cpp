#include "runtime/program_end.hpp"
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
  if (outcome == RunOutcome::done || outcome == RunOutcome::refused_overflow) print_exact_view();
}

void Tutor::end_run(RunOutcome outcome, std::string_view line) {
  finish_run(outcome, line);
  end_program();
}

void Tutor::end_unanswered() {
  outcome_ = RunOutcome::unanswered;
  end_program();
}

void Tutor::start_program() {
  store_.reset();
  values_ = TutorValues{};
  outcome_ = RunOutcome::unfinished;
  exact_view_.reset();
}

void Tutor::begin_run() {
  start_program();
  console_.clear_screen();
  console_.print_text("Complete the square");
  console_.end_line();
  console_.print_text("f(x)=ax\xFD + bx + c");
  console_.end_line();
  enter_coefficients();
  console_.end_line();
  if (values_.b == 0) end_run(RunOutcome::refused_b_zero, "Cannot complete the square - b=0");
  if (values_.a == 0) end_run(RunOutcome::refused_a_zero, "Cannot complete the square - a=0");
  // A store that faulted would leave its value as it was, and the
  // transcript would show false algebra from there on.
  if (first_faulting_step(values_)) {
    end_run(RunOutcome::refused_overflow, "Cannot complete the square - overflow");
  }
}

void Tutor::run_tutor() {
  begin_run();
  echo_polynomial();
  print_derivation();
  // The usual end returns to the session: an end by a throw would cost the
  // run more than a fifth of its own instructions, in the unwinder.
  finish_run(RunOutcome::done, "DONE");
}

}  // namespace cs
