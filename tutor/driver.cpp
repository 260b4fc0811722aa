#include "runtime/program_end.hpp"
#include "tutor/derivation_steps.hpp"
#include "tutor/tutor.hpp"

namespace cs {
namespace {

// A refused case: one line in place of the echo and the derivation, then
// the normal end of the run.
[[noreturn]] void refuse(Console& console, std::string_view message) {
  console.print_text(message);
  console.end_line();
  end_program();
}

}  // namespace

void Tutor::start_program() {
  store_.reset();
  values_ = TutorValues{};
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
  if (values_.b == 0) refuse(console_, "Cannot complete the square - b=0");
  if (values_.a == 0) refuse(console_, "Cannot complete the square - a=0");
  // A store that faulted would leave its value as it was, and the
  // transcript would show false algebra from there on.
  if (first_faulting_step(values_)) refuse(console_, "Cannot complete the square - overflow");
}

void Tutor::run_tutor() {
  begin_run();
  echo_polynomial();
  print_derivation();
  console_.print_text("DONE");
  console_.end_line();
  end_program();
}

}  // namespace cs
