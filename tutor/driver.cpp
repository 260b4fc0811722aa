#include "runtime/program_end.hpp"
#include "tutor/tutor.hpp"

namespace cs {

void Tutor::start_program() {
  store_.reset();
  values_ = TutorValues{};
}

void Tutor::run_tutor() {
  start_program();
  console_.clear_screen();
  console_.print_text("Complete the square");
  console_.end_line();
  console_.print_text("f(x)=ax\xFD + bx + c");
  console_.end_line();
  enter_coefficients();
  console_.end_line();
  if (values_.b == 0) {
    console_.print_text("Cannot complete the square - b=0");
    console_.end_line();
    end_program();
  }
  if (values_.a == 0) {
    console_.print_text("Cannot complete the square - a=0");
    console_.end_line();
    end_program();
  }
  echo_polynomial();
  print_derivation();
  console_.print_text("DONE");
  console_.end_line();
  end_program();
}

}  // namespace cs
