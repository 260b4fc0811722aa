#include "console/number_parse.hpp"
#include "tutor/tutor.hpp"

namespace cs {

void Tutor::enter_coefficients() {
  input_.read_line("Enter a:  ");
  values_.a_text = input_.next_text_item();
  store_.store(values_.a, text_to_number(values_.a_text));
  input_.read_line("Enter b:  ");
  values_.b_text = input_.next_text_item();
  store_.store(values_.b, text_to_number(values_.b_text));
  input_.read_line("Enter c:  ");
  values_.c_text = input_.next_text_item();
  store_.store(values_.c, text_to_number(values_.c_text));
}

}  // namespace cs
