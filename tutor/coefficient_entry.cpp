// Coefficient entry: three prompted lines, then the fraction rule.
#include "numbers/text_to_number.hpp"
#include "runtime/text.hpp"
#include "tutor/tutor.hpp"

namespace cs {

// One line: its first text item becomes the text, the number read from it
// the value. Whatever is left of the line is dropped (the line itself is
// kept as typed).
void Tutor::enter_coefficient(std::string_view prompt, double& value, Text& text, Text& line) {
  input_.read_line(prompt);
  line = input_.input_line();
  text = input_.next_text_item();
  store_.store(value, text_to_number(text));
}

// A text that holds "/" is a fraction n/d. Reading the text already stopped
// at the slash, so `value` holds n; it is divided by the number read after
// the first slash. The dividend is the stored double, the divisor keeps the
// precision of its conversion. Any fault leaves `value` as it was.
void Tutor::apply_fraction_rule(double& value, const Text& text) {
  const std::size_t slash = find_in_text(1, text, "/");
  if (slash == 0) return;
  const Checked divisor = text_to_number(text_from(text, static_cast<long>(slash) + 1));
  store_.store(value, Checked::of(value) / divisor);
}

void Tutor::enter_coefficients() {
  enter_coefficient("Enter a:  ", values_.a, values_.a_text, values_.a_line);
  enter_coefficient("Enter b:  ", values_.b, values_.b_text, values_.b_line);
  enter_coefficient("Enter c:  ", values_.c, values_.c_text, values_.c_line);
  // Only once all three lines are in: a fraction typed for a changes
  // nothing about what is asked next.
  apply_fraction_rule(values_.a, values_.a_text);
  apply_fraction_rule(values_.b, values_.b_text);
  apply_fraction_rule(values_.c, values_.c_text);
}

}  // namespace cs
