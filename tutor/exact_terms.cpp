/*
 * Writes exact fractions as they stand at a given place in a formula, once as text and once as
 * tokens. Both writers begin with the same step, which splits a number into sign, magnitude and
 * parentheses, and then put those parts out in the same order. A change to the rule therefore
 * belongs in that step, while a change to the order must be made in both writers. The line for
 * f(x) is assembled from such numbers, with a place chosen for each term.
 */
#include "tutor/exact_terms.hpp"

namespace cs {
namespace {

// A number in its place as a sign, maybe a magnitude (none for a 1 in
// front of x or "("), maybe in parentheses (a fraction in front of x or
// "("), the sign with blanks when it stands between terms.
struct NumberParts {
  bool negative = false;
  bool signed_between = false;  // "+ " or "- ", else "-" or nothing
  bool shows_magnitude = true;
  bool parenthesised = false;
  Rational magnitude;
};

// For -5/3 before an x that follows another term this gives "- (5/3)"; for -1 in front of x² only
// "-" is left. Zero counts as not negative, so as a term it would read "+ 0": a caller that wants
// no zero term must leave it out itself.
NumberParts parts_of(NumberPlace place, const Rational& r) {
  NumberParts p;
  p.negative = r < 0;
  p.magnitude = abs(r);
  p.signed_between = place == NumberPlace::before_x || place == NumberPlace::term;
  const bool before_x = place == NumberPlace::in_front || place == NumberPlace::before_x;
  p.shows_magnitude = !before_x || p.magnitude != 1;
  p.parenthesised = before_x && denominator(p.magnitude) != 1;
  return p;
}

}  // namespace

Text exact_number_text(NumberPlace place, const Rational& r) {
  const NumberParts p = parts_of(place, r);
  Text text = p.signed_between ? (p.negative ? "- " : "+ ") : (p.negative ? "-" : "");
  if (!p.shows_magnitude) return text;
  if (p.parenthesised) text += '(';
  text += rational_text(p.magnitude);
  if (p.parenthesised) text += ')';
  return text;
}

void append_exact_tokens(MathTokens& tokens, NumberPlace place, const Rational& r) {
  const NumberParts p = parts_of(place, r);
  if (p.negative || p.signed_between) append_mark(tokens, p.negative ? MathMark::minus : MathMark::plus);
  if (!p.shows_magnitude) return;
  if (p.parenthesised) append_mark(tokens, MathMark::open);
  append_number(tokens, p.magnitude);
  if (p.parenthesised) append_mark(tokens, MathMark::close);
}

void TokenPieces::number(NumberPlace place, const Rational& r) { append_exact_tokens(tokens, place, r); }

Text exact_leading_coefficient_text(const Rational& r) { return exact_number_text(NumberPlace::in_front, r); }
Text exact_linear_coefficient_text(const Rational& r) { return exact_number_text(NumberPlace::before_x, r); }
Text exact_signed_term_text(const Rational& r) { return exact_number_text(NumberPlace::term, r); }

MathTokens expanded_f_tokens(const Rational& a, const Rational& b, const Rational& c) {
  TokenPieces line = f_of_x_tokens();
  // True until a term has been written. With a = 0 and b = 1/2 the x term then opens the line as
  // "(1/2)x", without "+ "; with all three zero, c is still written, as a plain 0.
  bool first = true;
  if (a != 0) {
    line.number(NumberPlace::in_front, a);
    line.marks("x\xFD", {MathMark::x, MathMark::squared});
    first = false;
  }
  if (b != 0) {
    line.number(first ? NumberPlace::in_front : NumberPlace::before_x, b);
    line.marks("x", {MathMark::x});
    first = false;
  }
  if (c != 0 || first) line.number(first ? NumberPlace::plain : NumberPlace::term, c);
  return std::move(line.tokens);
}

// The denominator goes after the radicand and a numerator of 1 is dropped: 3/7 with 5 gives
// "3√5/7", 1/2 with 2 gives "√2/2".
Text surd_text(const Rational& coefficient, const Integer& radicand) {
  const Integer& s = numerator(coefficient);
  const Integer& q = denominator(coefficient);
  Text text = s == 1 ? Text{} : integer_text(s);
  text += '\xFB';
  text += integer_text(radicand);
  if (q != 1) {
    text += '/';
    text += integer_text(q);
  }
  return text;
}

}  // namespace cs
