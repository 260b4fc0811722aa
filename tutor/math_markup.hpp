// The typeset form of the exact views' mathematics: MathML Core, with
// stacked fractions (<mfrac>), squares as superscripts (<msup>) and square
// roots under a radical (<msqrt>).
//
// It is written from the plain line of the one renderer (terms.hpp with
// ExactTerms) or of the exact view's blocks, read back by math_line.hpp, so
// that every rule of the terms (no 1 in front of x, no zero term, the signs
// between terms) is the renderer's own. A coefficient's parentheses, there
// only so that "(5/3)x" does not read as 5 over 3x, are left out: a stacked
// fraction is not ambiguous. Names of MathML's elements and the symbols
// are UTF-8; "-" becomes the minus sign U+2212.
#pragma once

#include <string_view>

#include "exact/rational.hpp"
#include "runtime/text.hpp"
#include "tutor/exact_terms.hpp"
#include "tutor/terms.hpp"

namespace cs {

// One <math> element for one line (code page 437); a line that does not
// read as mathematics is one <mtext> of its text.
std::string math_markup(std::string_view line);

// A sentence (code page 437) as markup of its text, each number in it
// typeset as an inline <math>: "Add and subtract <math>...</math>".
std::string sentence_markup(std::string_view sentence);

// The markup of the model as the exact renderer writes it.
template <class Model>
std::string math_markup_of(const Model& model) {
  return math_markup(rendered_text<ExactTerms>(model));
}

}  // namespace cs
