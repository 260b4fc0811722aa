// The texts of exact terms, written the way a textbook writes them: no "1"
// in front of an x, "-x" for a coefficient of -1, fractions in lowest
// terms, a fraction in front of x or "(" in parentheses ("(5/3)x",
// "-(5/3)x²"), no constant term of 0, and "+ " or "- " between terms as in
// the decimal terms (terms.hpp).
#pragma once

#include <utility>

#include "exact/exact_derivation.hpp"
#include "exact/rational.hpp"
#include "runtime/text.hpp"
#include "tutor/math_pieces.hpp"
#include "tutor/math_tree.hpp"
#include "tutor/terms.hpp"

namespace cs {

// In front of a leading "x²" or "(": empty for 1, "-" for -1, otherwise
// the number ("3", "-(5/2)").
Text exact_leading_coefficient_text(const Rational& r);
// In front of an "x" that follows another term: "+ " for 1, "- " for -1,
// otherwise the number with its sign and a blank ("- (5/3)").
Text exact_linear_coefficient_text(const Rational& r);
// A signed term that follows another term: "+ 1", "- 1/12".
Text exact_signed_term_text(const Rational& r);

// The number as it stands in `place`, as text (one of the three above, or
// rational_text for a plain number) and as tokens: one rule for both.
Text exact_number_text(NumberPlace place, const Rational& r);
void append_exact_tokens(MathTokens& tokens, NumberPlace place, const Rational& r);

// The exact style of terms for the renderer of terms.hpp.
struct ExactTerms {
  using Number = Rational;
  static bool shows_term(const Rational& r) { return r != 0; }
  static Text text(NumberPlace place, const Rational& r) { return exact_number_text(place, r); }
};

// The tokens of the model as the exact renderer draws it.
template <class Model>
MathTokens exact_tokens_of(const Model& model) {
  TokenPieces pieces;
  draw<ExactTerms>(model, pieces);
  return std::move(pieces.tokens);
}

// The same tokens after "f(x) = ".
template <class Model>
MathTokens exact_f_tokens_of(const Model& model) {
  TokenPieces pieces = f_of_x_tokens();
  draw<ExactTerms>(model, pieces);
  return std::move(pieces.tokens);
}

// The tokens of f(x) = ax² + bx + c with every zero term left out (the
// renderer leaves out only a zero constant): "f(x) = x² - 1", "f(x) =
// (1/2)x", "f(x) = 0" for all three zero.
MathTokens expanded_f_tokens(const Rational& a, const Rational& b, const Rational& c);

// The completed square a derivation reaches: a(x + half)² + constant.
inline CompletedSquare<Rational> completed_square_of(const ExactDerivation& d) {
  return {d.a, d.half, d.constant};
}

// v·√t as a textbook writes it, for v > 0: "√2", "3√5", "√2/2", "3√5/7"
// (√ is byte 0xFB).
Text surd_text(const Rational& coefficient, const Integer& radicand);

}  // namespace cs
