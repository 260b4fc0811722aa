// The polynomial echo and the worked derivation, line by line.
//
// Each step of the arithmetic is one guarded store, carried out exactly
// where it stands between the lines, so every line shows the values as the
// steps before it left them. The steps themselves are defined once, in
// derivation_steps.
#include "numbers/number_to_text.hpp"
#include "tutor/derivation_steps.hpp"
#include "tutor/terms.hpp"
#include "tutor/tutor.hpp"

namespace cs {

void Tutor::echo_polynomial() {
  const TutorValues& v = values_;
  console_.print_text("You entered:");
  console_.end_line();
  console_.print_text(leading_coefficient_text(v.a));
  console_.print_text("x\xFD ");
  console_.print_text(linear_coefficient_text(v.b));
  console_.print_text("x ");
  console_.print_text(signed_term_text(v.c));
  console_.end_line();
}

void Tutor::print_derivation() {
  TutorValues& v = values_;
  Console& out = console_;
  const auto text = [&out](std::string_view t) { out.print_text(t); };
  const auto line_end = [&out] { out.end_line(); };
  // The start shared by the polynomial lines: a(x² + bx
  const auto square_bracket_start = [&] {
    text(leading_coefficient_text(v.a));
    text("(x\xFD ");
    text(linear_coefficient_text(v.b));
  };
  // ... and, once the addend is known: a(x² + bx + addend
  const auto completed_square_start = [&] {
    square_bracket_start();
    text("x ");
    text(signed_term_text(v.addend));
  };

  if (factors_out_a(v)) {
    carry_out(DerivationStep::factor_out_a, v, store_);
    line_end();
    text("Factor out ");
    text(strip_leading_blanks(number_to_text(Extended::from_double(v.a))));
    text(" from the first two terms:");
    line_end();
    square_bracket_start();
    text("x) ");
    text(signed_term_text(v.c));
    line_end();
  }

  carry_out(DerivationStep::find_addend, v, store_);
  line_end();
  text("Find the number to add & subtract:");
  line_end();
  print_number(out, Extended::from_double(v.b));
  text("\xF6 2 =");
  print_number(out, half_of(v.b).value());
  out.next_print_zone();
  text("(");
  text(number_to_text(half_of(v.b).value()));
  text(")\xFD =");
  print_number(out, Extended::from_double(v.addend));
  line_end();

  line_end();
  text("Add and subtract");
  text(number_to_text(Extended::from_double(v.addend)));
  text(":");
  line_end();
  completed_square_start();
  text(" ");
  text(signed_term_text(-v.addend));
  text(") ");
  text(signed_term_text(v.c));
  line_end();

  carry_out(DerivationStep::move_addend, v, store_);
  line_end();
  text("Move ");
  text(strip_leading_blanks(number_to_text(Extended::from_double(-v.addend))));
  text(" outside the parentheses:");
  line_end();
  completed_square_start();
  text(") ");
  text(signed_term_text(-v.moved_term));
  text(" ");
  text(signed_term_text(v.c));
  line_end();

  carry_out(DerivationStep::simplify, v, store_);
  line_end();
  text("Simplify:");
  line_end();
  completed_square_start();
  text(") ");
  text(signed_term_text(v.c));
  line_end();

  carry_out(DerivationStep::halve_b, v, store_);
  line_end();
  text("Factor the polynomial:");
  line_end();
  text(leading_coefficient_text(v.a));
  text("(x ");
  text(signed_term_text(v.b));
  text(")\xFD ");
  text(signed_term_text(v.c));
  line_end();
}

}  // namespace cs
