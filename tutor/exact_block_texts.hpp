// The number texts of the derivation's blocks in exact fractions, written
// the way a textbook does, as the exact view writes them: a coefficient 1
// or -1 in front of x² is left out (or leaves its sign), a constant term of
// 0 is left out, terms are signed as in the decimal lines ("+ 5/6",
// "- 1/12").
#pragma once

#include "tutor/derivation_blocks.hpp"
#include "exact/exact_derivation.hpp"

namespace cs {

// The texts of a block, from the exact values as the block's step has left
// them: b ÷ a from factoring on, the constant from simplifying on. The
// exact values the texts hold are those of `e`, which outlives them.
BlockTexts exact_block_texts(DerivationBlock block, const ExactDerivation& e);

}  // namespace cs
