// Coefficient entry: three prompted lines, then the fraction rule
// (exact/coefficient_rule.hpp) on the stored doubles.
#include "exact/coefficient_rule.hpp"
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
  StoredEntry entry(value, store_);
  entry.read(text);
}

void Tutor::apply_fraction_rule(double& value, const Text& text) {
  StoredEntry entry(value, store_);
  cs::apply_fraction_rule(entry, text);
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
