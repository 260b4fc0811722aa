// The typeset form of the exact views' mathematics: MathML Core, with
// stacked fractions (<mfrac>), squares as superscripts (<msup>) and square
// roots under a radical (<msqrt>).
//
// It is written from the tokens the lines' shapes hand out beside their
// text (the one renderer of terms.hpp with ExactTerms, the blocks of
// derivation_blocks.hpp, form_tells.hpp), so that every rule of the terms
// (no 1 in front of x, no zero term, the signs between terms) is the
// renderer's own. A coefficient's parentheses, there only so that "(5/3)x"
// does not read as 5 over 3x, are left out: a stacked fraction is not
// ambiguous. Names of MathML's elements and the symbols are UTF-8; "-"
// becomes the minus sign U+2212.
#pragma once

#include <string>
#include <string_view>

#include "tutor/exact_terms.hpp"
#include "tutor/math_tree.hpp"
#include "tutor/terms.hpp"

namespace cs {

// `utf8` with &, <, > and " escaped, for HTML and MathML text.
void append_html_escaped(std::string& out, std::string_view utf8);

// One <math display="block"> element for one line.
std::string math_markup(const MathTokens& line);

// One inline <math> element: a number in a sentence, a fraction in a
// worksheet's line.
std::string inline_math_markup(const MathTokens& line);

// Words (code page 437) as markup: "a &lt; b".
std::string words_markup(std::string_view cp437);

// A sentence as markup of its words (code page 437), each number in it
// typeset as an inline <math>: "Add and subtract <math>...</math>".
std::string sentence_markup(const Sentence& sentence);

// The markup of the model as the exact renderer writes it.
template <class Model>
std::string math_markup_of(const Model& model) {
  return math_markup(exact_tokens_of(model));
}

}  // namespace cs
