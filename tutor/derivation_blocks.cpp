/*
 * Turns the current numbers of the derivation into printed blocks in two passes: first the number
 * texts, then the heading and lines that put fixed words around them. Printing works from
 * BlockTexts alone, so decimal and exact numbers go through the same shapes. For decimals the
 * order of calls matters: a block's step from step_of has to be carried out before
 * decimal_block_texts reads the values, because the same field holds different numbers at
 * different blocks.
 */
#include "tutor/derivation_blocks.hpp"

#include "numbers/number_to_text.hpp"
#include "tutor/terms.hpp"

namespace cs {
namespace {

// The texts read values left by earlier steps, so this order is also the order in which the
// numbers become available. The span from all_blocks points into this array, which lives as long
// as the program.
constexpr DerivationBlock blocks_in_order[] = {
    DerivationBlock::factor_out,   DerivationBlock::find_number,
    DerivationBlock::add_and_subtract, DerivationBlock::move_outside,
    DerivationBlock::simplify,     DerivationBlock::factor_polynomial};

// The block texts hold the exact view's texts too, of any length: number
// texts are copied into them from their place.
Text plain(double x) { return Text(strip_leading_blanks(number_to_text(Extended::from_double(x)))); }
// Keeps the leading position that plain strips, so the fixed text before the number needs no blank
// of its own.
Text with_sign_position(Extended x) { return Text(number_to_text(x).view()); }
Text print_form(Extended x) {
  Text t(number_to_text(x).view());
  t += ' ';
  return t;
}

}  // namespace

std::span<const DerivationBlock> all_blocks() { return blocks_in_order; }

// No step stores into a, so a caller may ask afresh for each block and get the same answer
// throughout a derivation.
bool has_block(DerivationBlock block, bool a_factored) {
  return block != DerivationBlock::factor_out || a_factored;
}

std::optional<DerivationStep> step_of(DerivationBlock block) {
  switch (block) {
    case DerivationBlock::factor_out: return DerivationStep::factor_out_a;
    case DerivationBlock::find_number: return DerivationStep::find_addend;
    case DerivationBlock::add_and_subtract: return std::nullopt;
    case DerivationBlock::move_outside: return DerivationStep::move_addend;
    case DerivationBlock::simplify: return DerivationStep::simplify;
    case DerivationBlock::factor_polynomial: return DerivationStep::halve_b;
  }
  return std::nullopt;
}

BlockTexts decimal_block_texts(DerivationBlock block, const TutorValues& v) {
  BlockTexts t;
  // Every block but find_number writes a polynomial line.
  if (block != DerivationBlock::find_number) {
    t.a_leading = leading_coefficient_text(v.a);
    // c is still the entered one up to move_outside; from simplify on, the step has already taken
    // moved_term off it. With a=2, b=12, c=5 that is + 5 first and then - 13.
    t.c_signed = signed_term_text(v.c);
  }
  switch (block) {
    case DerivationBlock::factor_out:
      t.a_plain = plain(v.a);
      t.b_linear = linear_coefficient_text(v.b);
      break;
    case DerivationBlock::find_number:
      // Both halves are computed afresh and shown at extended precision.
      t.b_number = print_form(Extended::from_double(v.b));
      // b is halved for show here; v.b itself stays whole until the step of factor_polynomial,
      // since the lines in between still print it as the x coefficient.
      t.half_number = print_form(half_of(v.b).value());
      t.half_with_sign = with_sign_position(half_of(v.b).value());
      t.addend_number = print_form(Extended::from_double(v.addend));
      break;
    case DerivationBlock::add_and_subtract:
      t.addend_heading = with_sign_position(Extended::from_double(v.addend));
      t.b_linear = linear_coefficient_text(v.b);
      t.addend_signed = signed_term_text(v.addend);
      t.minus_addend_signed = signed_term_text(-v.addend);
      break;
    case DerivationBlock::move_outside:
      t.minus_addend_plain = plain(-v.addend);
      t.b_linear = linear_coefficient_text(v.b);
      t.addend_signed = signed_term_text(v.addend);
      // Leaving the parentheses multiplies the subtracted addend by a: with a=2 and addend 9, - 9
      // inside becomes - 18 outside.
      t.minus_moved_signed = signed_term_text(-v.moved_term);
      break;
    case DerivationBlock::simplify:
      t.b_linear = linear_coefficient_text(v.b);
      t.addend_signed = signed_term_text(v.addend);
      break;
    case DerivationBlock::factor_polynomial:
      // The step has already halved b, so the 6 of the x term is 3 by now and must not be halved
      // again.
      t.b_signed = signed_term_text(v.b);
      break;
  }
  return t;
}

void print_block_heading(Console& out, DerivationBlock block, const BlockTexts& t) {
  switch (block) {
    case DerivationBlock::factor_out:
      out.print_text("Factor out ");
      out.print_text(t.a_plain);
      out.print_text(" from the first two terms:");
      break;
    case DerivationBlock::find_number:
      out.print_text("Find the number to add & subtract:");
      break;
    case DerivationBlock::add_and_subtract:
      out.print_text("Add and subtract");
      out.print_text(t.addend_heading);
      out.print_text(":");
      break;
    case DerivationBlock::move_outside:
      out.print_text("Move ");
      out.print_text(t.minus_addend_plain);
      out.print_text(" outside the parentheses:");
      break;
    case DerivationBlock::simplify:
      out.print_text("Simplify:");
      break;
    case DerivationBlock::factor_polynomial:
      out.print_text("Factor the polynomial:");
      break;
  }
  out.end_line();
}

void print_block_lines(Console& out, DerivationBlock block, const BlockTexts& t) {
  const auto text = [&out](std::string_view s) { out.print_text(s); };
  // The start shared by the polynomial lines: a(x² + bx
  const auto square_bracket_start = [&] {
    text(t.a_leading);
    text("(x\xFD ");
    text(t.b_linear);
  };
  // ... and, once the addend is known: a(x² + bx + addend
  const auto completed_square_start = [&] {
    // The parenthesis is left open, because add_and_subtract still has the subtracted addend to
    // put inside it, while the other blocks close it at once.
    square_bracket_start();
    text("x ");
    text(t.addend_signed);
  };
  switch (block) {
    case DerivationBlock::factor_out:
      square_bracket_start();
      text("x) ");
      text(t.c_signed);
      break;
    case DerivationBlock::find_number:
      text(t.b_number);
      text("\xF6 2 =");
      text(t.half_number);
      out.next_print_zone();
      text("(");
      text(t.half_with_sign);
      text(")\xFD =");
      text(t.addend_number);
      break;
    case DerivationBlock::add_and_subtract:
      completed_square_start();
      text(" ");
      text(t.minus_addend_signed);
      text(") ");
      text(t.c_signed);
      break;
    case DerivationBlock::move_outside:
      completed_square_start();
      text(") ");
      text(t.minus_moved_signed);
      text(" ");
      text(t.c_signed);
      break;
    case DerivationBlock::simplify:
      completed_square_start();
      text(") ");
      text(t.c_signed);
      break;
    case DerivationBlock::factor_polynomial:
      text(t.a_leading);
      text("(x ");
      text(t.b_signed);
      text(")\xFD ");
      text(t.c_signed);
      break;
  }
  out.end_line();
}

}  // namespace cs
