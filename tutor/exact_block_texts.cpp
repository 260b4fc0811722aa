/*
 * Fills the same block texts as the decimal side, but from one finished ExactDerivation instead of
 * values that change step by step. Since nothing is overwritten there, the block decides whether
 * the earlier or the later number is shown.
 */
#include "tutor/exact_block_texts.hpp"

#include "tutor/exact_terms.hpp"

namespace cs {
namespace {

Text leading(const Rational& r) { return exact_leading_coefficient_text(r); }
Text linear(const Rational& r) { return exact_linear_coefficient_text(r); }
Text signed_term(const Rational& r) { return exact_signed_term_text(r); }

}  // namespace

BlockTexts exact_block_texts(DerivationBlock block, const ExactDerivation& e) {
  BlockTexts t;
  t.a_leading = leading(e.a);
  // These two blocks come after moved_term has been taken off, so they show the new constant; the
  // blocks before them show c as given.
  const bool simplified =
      block == DerivationBlock::simplify || block == DerivationBlock::factor_polynomial;
  // As in the exact view, a constant term of 0 is left out.
  const Rational& constant = simplified ? e.constant : e.c;
  t.c_signed = constant == 0 ? Text{} : signed_term(constant);
  t.b_linear = linear(e.b_over_a);
  t.addend_signed = signed_term(e.addend);
  switch (block) {
    case DerivationBlock::factor_out:
      t.a_plain = rational_text(e.a);
      break;
    case DerivationBlock::find_number:
      // The blanks take the place of the sign position and closing blank of the decimal texts,
      // giving 6 ÷ 2 = 3 and (3)² = 9.
      t.b_number = rational_text(e.b_over_a) + " ";
      t.half_number = " " + rational_text(e.half) + " ";
      t.half_with_sign = rational_text(e.half);
      t.addend_number = " " + rational_text(e.addend);
      break;
    case DerivationBlock::add_and_subtract:
      t.addend_heading = " " + rational_text(e.addend);
      t.minus_addend_signed = signed_term(-e.addend);
      break;
    case DerivationBlock::move_outside:
      t.minus_addend_plain = rational_text(-e.addend);
      t.minus_moved_signed = signed_term(-e.moved_term);
      break;
    case DerivationBlock::simplify:
      break;
    case DerivationBlock::factor_polynomial:
      t.b_signed = signed_term(e.half);
      break;
  }
  return t;
}

}  // namespace cs
