// The blocks of the worked derivation: each an empty line, a heading and
// the lines that show what its step did. The shape of every heading and
// line is defined here once; the numbers in it come as texts, so the same
// block reads in the house-style decimals or in exact fractions.
#pragma once

#include <optional>
#include <span>

#include "console/console.hpp"
#include "runtime/text.hpp"
#include "tutor/math_pieces.hpp"
#include "tutor/math_tree.hpp"
#include "tutor/derivation_steps.hpp"
#include "tutor/tutor.hpp"

namespace cs {

enum class DerivationBlock {
  factor_out,         // "Factor out a from the first two terms:" (only when a is factored out)
  find_number,        // "Find the number to add & subtract:"
  add_and_subtract,   // "Add and subtract addend:"
  move_outside,       // "Move -addend outside the parentheses:"
  simplify,           // "Simplify:"
  factor_polynomial,  // "Factor the polynomial:"
};

// Every block in transcript order, factor_out first.
std::span<const DerivationBlock> all_blocks();

// Whether a run has the block: factor_out only when a is factored out.
bool has_block(DerivationBlock block, bool a_factored);

// The step a block carries out before its heading; none for the block that
// adds and subtracts (its number comes from the step before).
std::optional<DerivationStep> step_of(DerivationBlock block);

// The numbers a block's heading and lines are built from, each text in the
// form it is printed in, with the exact value where the block is exact.
// Only those the block uses are filled.
struct BlockTexts {
  NumberPiece a_plain;          // a with no sign position: "2", "-1"
  NumberPiece a_leading;        // in front of "(x²": empty for 1
  NumberPiece b_linear;         // the x coefficient after "x² ": "+ 6"
  NumberPiece b_signed;         // the number inside the final square: "+ 3"
  NumberPiece c_signed;         // the constant term: "+ 5"
  NumberPiece addend_signed;    // "+ 9"
  NumberPiece minus_addend_signed;  // "- 9"
  NumberPiece minus_moved_signed;   // "- 18"
  NumberPiece addend_heading;   // the number after "Add and subtract", sign position first
  NumberPiece minus_addend_plain;   // the number after "Move "
  // The line of find_number: b and the half in print form ("6 ", "3 "), the
  // half with its sign position (" 3") and the addend in print form ("9 ").
  NumberPiece b_number, half_number, half_with_sign, addend_number;
};

// The texts of a block in the house-style decimals, from the values as the
// block's own step has left them.
BlockTexts decimal_block_texts(DerivationBlock block, const TutorValues& v);

void print_block_heading(Console& out, DerivationBlock block, const BlockTexts& t);
void print_block_lines(Console& out, DerivationBlock block, const BlockTexts& t);

// The same heading (without its colon) and lines with the numbers' exact
// values, for the typeset and spoken forms.
Sentence block_heading_sentence(DerivationBlock block, const BlockTexts& t);
MathTokens block_line_tokens(DerivationBlock block, const BlockTexts& t);

}  // namespace cs
