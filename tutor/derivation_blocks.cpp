/*
 * Turns the numbers of one derivation block into texts and lays them out as a heading and lines.
 * decimal_block_texts reads the tutor values as they stand, so the block's own step must have been
 * carried out first. draw_heading and draw_lines then hold each shape once, written against a
 * Pieces type: TextPieces sends the pieces to the console, while SentencePieces and TokenPieces
 * collect them to be returned. A change to a shape therefore reaches the printed and the collected
 * forms together.
 */
#include "tutor/derivation_blocks.hpp"

#include <utility>

#include "numbers/number_to_text.hpp"
#include "tutor/terms.hpp"

namespace cs {
namespace {

// print_derivation carries out the steps in this order, while first_faulting_step follows
// derivation_steps. The two orders must agree, or the trial would no longer foretell the faults of
// the transcript.
constexpr DerivationBlock blocks_in_order[] = {
    DerivationBlock::factor_out,   DerivationBlock::find_number,
    DerivationBlock::add_and_subtract, DerivationBlock::move_outside,
    DerivationBlock::simplify,     DerivationBlock::factor_polynomial};

// The block texts hold the exact view's texts too, of any length: number
// texts are copied into them from their place.
Text plain(double x) { return Text(strip_leading_blanks(number_to_text(Extended::from_double(x)))); }
Text with_sign_position(Extended x) { return Text(number_to_text(x).view()); }
// The sign position stays in front and a blank follows, so 3 becomes " 3 " and needs no blanks
// from the marks around it.
Text print_form(Extended x) {
  Text t(number_to_text(x).view());
  t += ' ';
  return t;
}

}  // namespace

std::span<const DerivationBlock> all_blocks() { return blocks_in_order; }

// print_derivation asks this before the block's step, so with a = 1 both the division by a and its
// lines are skipped.
bool has_block(DerivationBlock block, bool a_factored) {
  return block != DerivationBlock::factor_out || a_factored;
}

// For an empty result carry_out_block changes nothing, and the block shows the values left by the
// step before.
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

// Only the text of each piece is set here. With b = 6 and addend = 9, add_and_subtract gets "+ 6",
// "+ 9", "- 9" and the heading number " 9".
BlockTexts decimal_block_texts(DerivationBlock block, const TutorValues& v) {
  BlockTexts t;
  // Every block but find_number writes a polynomial line.
  if (block != DerivationBlock::find_number) {
    t.a_leading.text = leading_coefficient_text(v.a);
    t.c_signed.text = signed_term_text(v.c);
  }
  switch (block) {
    case DerivationBlock::factor_out:
      t.a_plain.text = plain(v.a);
      t.b_linear.text = linear_coefficient_text(v.b);
      break;
    case DerivationBlock::find_number:
      // Both halves are computed afresh and shown at extended precision.
      t.b_number.text = print_form(Extended::from_double(v.b));
      // The half is not stored: b stays whole for the x terms of the later blocks until
      // factor_polynomial halves it.
      t.half_number.text = print_form(half_of(v.b).value());
      t.half_with_sign.text = with_sign_position(half_of(v.b).value());
      t.addend_number.text = print_form(Extended::from_double(v.addend));
      break;
    case DerivationBlock::add_and_subtract:
      t.addend_heading.text = with_sign_position(Extended::from_double(v.addend));
      t.b_linear.text = linear_coefficient_text(v.b);
      t.addend_signed.text = signed_term_text(v.addend);
      t.minus_addend_signed.text = signed_term_text(-v.addend);
      break;
    case DerivationBlock::move_outside:
      t.minus_addend_plain.text = plain(-v.addend);
      t.b_linear.text = linear_coefficient_text(v.b);
      t.addend_signed.text = signed_term_text(v.addend);
      t.minus_moved_signed.text = signed_term_text(-v.moved_term);
      break;
    case DerivationBlock::simplify:
      t.b_linear.text = linear_coefficient_text(v.b);
      t.addend_signed.text = signed_term_text(v.addend);
      break;
    case DerivationBlock::factor_polynomial:
      // The block's step has already halved b, so a b of 6 shows here as "+ 3".
      t.b_signed.text = signed_term_text(v.b);
      break;
  }
  return t;
}

namespace {

template <class Pieces>
void draw_heading(DerivationBlock block, const BlockTexts& t, Pieces& pieces) {
  switch (block) {
    case DerivationBlock::factor_out:
      pieces.words("Factor out ");
      pieces.number(NumberPlace::plain, t.a_plain);
      pieces.words(" from the first two terms:");
      break;
    case DerivationBlock::find_number:
      pieces.words("Find the number to add & subtract:");
      break;
    case DerivationBlock::add_and_subtract:
      pieces.words("Add and subtract");
      // No blank precedes this number in the words because its text starts with the sign position;
      // "Move " below needs its own blank, as its number has none.
      pieces.number(NumberPlace::plain, t.addend_heading);
      pieces.words(":");
      break;
    case DerivationBlock::move_outside:
      pieces.words("Move ");
      pieces.number(NumberPlace::plain, t.minus_addend_plain);
      pieces.words(" outside the parentheses:");
      break;
    case DerivationBlock::simplify:
      pieces.words("Simplify:");
      break;
    case DerivationBlock::factor_polynomial:
      pieces.words("Factor the polynomial:");
      break;
  }
}

// On the console each piece is one output item and a narrow screen breaks lines between items, so
// joining or splitting pieces moves the breaks. Blanks belong to the strings; the lists name only
// the math marks.
template <class Pieces>
void draw_lines(DerivationBlock block, const BlockTexts& t, Pieces& pieces) {
  using enum MathMark;
  // The start shared by the polynomial lines: a(x² + bx
  const auto square_bracket_start = [&] {
    pieces.number(NumberPlace::in_front, t.a_leading);
    pieces.marks("(x\xFD ", {open, x, squared});
    pieces.number(NumberPlace::before_x, t.b_linear);
  };
  // ... and, once the addend is known: a(x² + bx + addend
  const auto completed_square_start = [&] {
    square_bracket_start();
    pieces.marks("x ", {x});
    pieces.number(NumberPlace::term, t.addend_signed);
  };
  switch (block) {
    case DerivationBlock::factor_out:
      square_bracket_start();
      pieces.marks("x) ", {x, close});
      pieces.number(NumberPlace::term, t.c_signed);
      break;
    case DerivationBlock::find_number:
      pieces.number(NumberPlace::plain, t.b_number);
      // The blank after \xF6 also ends the hex escape, which would otherwise take in the 2. For b
      // = 6 the line reads " 6 ÷ 2 = 3 ", then in the next zone "( 3)² = 9 ".
      pieces.marks("\xF6 2 =", {divide, two, equals});
      pieces.number(NumberPlace::plain, t.half_number);
      pieces.zone();
      pieces.marks("(", {open});
      pieces.number(NumberPlace::plain, t.half_with_sign);
      pieces.marks(")\xFD =", {close, squared, equals});
      pieces.number(NumberPlace::plain, t.addend_number);
      break;
    case DerivationBlock::add_and_subtract:
      // With a = 2, b = 6, addend = 9 and c = 5 this gives "2(x² + 6x + 9 - 9) + 5".
      completed_square_start();
      // A blank with an empty list is spacing only: it parts two signed terms and names no math
      // mark.
      pieces.marks(" ", {});
      pieces.number(NumberPlace::term, t.minus_addend_signed);
      pieces.marks(") ", {close});
      pieces.number(NumberPlace::term, t.c_signed);
      break;
    case DerivationBlock::move_outside:
      // The same values with a moved term of 18 give "2(x² + 6x + 9) - 18 + 5".
      completed_square_start();
      pieces.marks(") ", {close});
      pieces.number(NumberPlace::term, t.minus_moved_signed);
      pieces.marks(" ", {});
      pieces.number(NumberPlace::term, t.c_signed);
      break;
    case DerivationBlock::simplify:
      completed_square_start();
      pieces.marks(") ", {close});
      pieces.number(NumberPlace::term, t.c_signed);
      break;
    case DerivationBlock::factor_polynomial:
      pieces.number(NumberPlace::in_front, t.a_leading);
      pieces.marks("(x ", {open, x});
      pieces.number(NumberPlace::term, t.b_signed);
      pieces.marks(")\xFD ", {close, squared});
      pieces.number(NumberPlace::term, t.c_signed);
      break;
  }
}

// The console as the text back end's output.
struct ConsoleItems {
  Console& console;
  void operator()(std::string_view text) { console.print_text(text); }
  void zone() { console.next_print_zone(); }
};

}  // namespace

void print_block_heading(Console& out, DerivationBlock block, const BlockTexts& t) {
  TextPieces<ConsoleItems> pieces{{out}};
  draw_heading(block, t, pieces);
  out.end_line();
}

void print_block_lines(Console& out, DerivationBlock block, const BlockTexts& t) {
  TextPieces<ConsoleItems> pieces{{out}};
  draw_lines(block, t, pieces);
  out.end_line();
}

Sentence block_heading_sentence(DerivationBlock block, const BlockTexts& t) {
  SentencePieces pieces;
  draw_heading(block, t, pieces);
  Sentence& s = pieces.sentence;
  // back() needs a sentence that is not empty, and only a piece that is not math is looked at for
  // its words. "Simplify:" becomes "Simplify".
  if (!s.empty() && !s.back().is_math() && s.back().words.ends_with(':')) s.back().words.pop_back();
  // s is a reference into pieces, so a plain return would copy the sentence.
  return std::move(s);
}

MathTokens block_line_tokens(DerivationBlock block, const BlockTexts& t) {
  TokenPieces pieces;
  draw_lines(block, t, pieces);
  // A member of a local is not moved on return by itself, hence the explicit move.
  return std::move(pieces.tokens);
}

}  // namespace cs
