// A line of mathematics as typed pieces and as a tree, for the typeset
// (math_markup.hpp) and spoken (spoken_math.hpp) forms of the exact views.
//
// The lines' shapes (terms.hpp, derivation_blocks.hpp, form_tells.hpp) hand
// out, beside the text the console prints, the same line as tokens: a
// number (digits, maybe over digits), a surd, x, f, a parenthesis, a
// square, the signs and the relations, and a gap between two parts of one
// line. The tree is read from the tokens:
//   3(x - 5/6)² - 1/12     -5/3 ÷ 2 = -5/6  (gap)  (-5/6)² = 25/36
//   f(x) = -(5/2)x² + x    (5/6, -1/12)     x = -1 ± 3√5/7     x = 2 and x = 3
// "÷", "±", "+" and "-" join terms; "=", "," and "and" join sides; a term
// is factors side by side (numbers, x, f, a parenthesised part, a surd),
// each maybe squared.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exact/rational.hpp"
#include "runtime/text.hpp"
#include "tutor/math_pieces.hpp"

namespace cs {

// A line as tokens, all in one text: each mark one byte (its MathMark
// value, below the blank), a number's mark followed by two fields, its
// digits and its denominator's (empty for a whole number), a surd's by
// three, its coefficient's numerator (empty for 1), the radicand and the
// denominator (empty for 1); each field ended by a blank.
struct MathTokens {
  std::string code;

  // `more` after these tokens.
  void append(const MathTokens& more) { code += more.code; }
};

// A number of no sign (`magnitude` >= 0): its digits over its denominator's.
void append_number(MathTokens& tokens, const Rational& magnitude);
// A number as written: `top` over `bottom`, or alone when `bottom` is
// empty (both digits only).
void append_number_digits(MathTokens& tokens, std::string_view top, std::string_view bottom);
// v·√t for v > 0, as surd_text (exact_terms.hpp) writes it.
void append_surd(MathTokens& tokens, const Rational& coefficient, const Integer& radicand);
inline void append_mark(MathTokens& tokens, MathMark mark) { tokens.code += static_cast<char>(mark); }

// The tokens back end of a shape (math_pieces.hpp): the line's tokens.
struct TokenPieces {
  MathTokens tokens;
  void marks(std::string_view, Marks marks) {
    for (const MathMark m : marks) append_mark(tokens, m);
  }
  void number(NumberPlace place, const Rational& r);
  // Nothing for a piece of no exact value.
  void number(NumberPlace place, const NumberPiece& n);
  void zone() { append_mark(tokens, MathMark::gap); }
};

// A sentence with numbers in it ("Add and subtract 25/36"): runs of words
// (code page 437) and numbers as tokens.
struct SentencePiece {
  Text words;
  MathTokens math;  // none (no tokens) for words
  bool is_math() const { return !math.code.empty(); }
};
using Sentence = std::vector<SentencePiece>;

// The sentence back end of a shape: words, and each number with the blanks
// of its printed text around it kept as words.
struct SentencePieces {
  Sentence sentence;
  void words(std::string_view text) {
    if (text.empty()) return;
    if (sentence.empty() || sentence.back().is_math()) sentence.push_back({});
    sentence.back().words += text;
  }
  void number(NumberPlace place, const NumberPiece& n);
};

enum class MathKind {
  line,      // parts side by side, spaced apart (operands)
  relation,  // sides joined by their `op` ("=", ",", "and")
  sum,       // terms joined by their `op` ("+", "-", "÷", "±"); the first's its sign or none
  product,   // factors side by side
  fraction,  // operands[0] over operands[1]
  square,    // operands[0] squared
  group,     // operands[0] in parentheses
  root,      // the square root of operands[0]
  number,    // `text`: digits
  name,      // `text`: "x" or "f"
};

// A node of the tree views its digits in the tokens it is read from, and
// its names and symbols in constants: it lives no longer than the tokens.
struct MathNode {
  MathKind kind = MathKind::number;
  std::string_view text;  // a number's digits or a name
  // As an operand of a relation or a sum, the symbol in front of it in
  // UTF-8: what joins it to the side or term before ("=", "+", "and"); for
  // a sum's first term its sign ("\u2212"), or none.
  std::string_view op;
  std::vector<MathNode> operands;
};

// The tree of one line's tokens.
MathNode math_tree(const MathTokens& tokens);

// Whether a node is a number or a fraction of two numbers: a coefficient,
// whose parentheses only keep "(5/3)x" from reading as 5 over 3x.
bool is_plain_number(const MathNode& node);

// "f(x) = ", the start of a line that gives f.
inline TokenPieces f_of_x_tokens() {
  TokenPieces f;
  f.marks("f(x) = ", {MathMark::f, MathMark::open, MathMark::x, MathMark::close, MathMark::equals});
  return f;
}

}  // namespace cs
