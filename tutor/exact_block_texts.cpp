#include "tutor/exact_block_texts.hpp"

#include <utility>

#include "tutor/exact_terms.hpp"

namespace cs {
namespace {

// A piece of the text of r, or of -r when `negated`, holding where r is.
NumberPiece piece(Text text, const Rational& r, bool negated = false) { return {std::move(text), &r, negated}; }
NumberPiece leading(const Rational& r) { return piece(exact_leading_coefficient_text(r), r); }
NumberPiece linear(const Rational& r) { return piece(exact_linear_coefficient_text(r), r); }
NumberPiece signed_term(const Rational& r) { return piece(exact_signed_term_text(r), r); }
NumberPiece plain(const Rational& r) { return piece(rational_text(r), r); }

// r's text between two spacings, built by appending: the same text as
// `before + rational_text(r) + after`, whose inlined copies GCC 12 flags as
// overlapping (-Wrestrict, a false alarm).
NumberPiece spaced(const char* before, const Rational& r, const char* after) {
  Text text = before;
  text += rational_text(r);
  text += after;
  return piece(std::move(text), r);
}

}  // namespace

BlockTexts exact_block_texts(DerivationBlock block, const ExactDerivation& e) {
  BlockTexts t;
  t.a_leading = leading(e.a);
  const bool simplified =
      block == DerivationBlock::simplify || block == DerivationBlock::factor_polynomial;
  // As in the exact view, a constant term of 0 is left out.
  const Rational& constant = simplified ? e.constant : e.c;
  t.c_signed = constant == 0 ? NumberPiece{} : signed_term(constant);
  t.b_linear = linear(e.b_over_a);
  t.addend_signed = signed_term(e.addend);
  switch (block) {
    case DerivationBlock::factor_out:
      t.a_plain = plain(e.a);
      break;
    case DerivationBlock::find_number:
      t.b_number = spaced("", e.b_over_a, " ");
      t.half_number = spaced(" ", e.half, " ");
      t.half_with_sign = plain(e.half);
      t.addend_number = spaced(" ", e.addend, "");
      break;
    case DerivationBlock::add_and_subtract:
      t.addend_heading = spaced(" ", e.addend, "");
      t.minus_addend_signed = piece(exact_signed_term_text(-e.addend), e.addend, true);
      break;
    case DerivationBlock::move_outside:
      t.minus_addend_plain = piece(rational_text(-e.addend), e.addend, true);
      t.minus_moved_signed = piece(exact_signed_term_text(-e.moved_term), e.moved_term, true);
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
