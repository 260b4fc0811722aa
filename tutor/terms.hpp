// The polynomial and term model of every view, with one renderer.
//
// A polynomial ax² + bx + c and a completed square a(x + h)² + k are
// written term by term in a style of terms: the house-style decimals of
// the default run (below: every decision made on the coefficient's text,
// no "1" in front of a leading x², every term written, a 0 too), or the
// exact fractions of every other view (exact_terms.hpp). Between terms
// stands "+ " or "- ".
//
// Why the exact views write a fraction in front of x in parentheses,
// "(5/3)x", "-(5/3)x²", "(1/2)(x - 3)² + 1": "5/3x" reads as 5 over 3x.
#pragma once

#include <string_view>

#include "numbers/number_to_text.hpp"
#include "runtime/text.hpp"
#include "tutor/math_pieces.hpp"

namespace cs {

// The string form of x without its sign position: "2", "-3", ".5", "1E+15".
NumberText coefficient_text(double x);

// In front of a leading "x²": empty for "1", otherwise the coefficient text.
NumberText leading_coefficient_text(double x);
// In front of an "x" that follows another term: "+ " for "1", otherwise the
// coefficient with its sign and a blank ("+ 2", "- 3").
NumberText linear_coefficient_text(double x);
// A signed term that follows another term: "+ 1", "- .25".
NumberText signed_term_text(double x);

// A style of terms: the text of a number in its place (in front of a
// leading x², x or "(", in front of an x after another term, as a constant
// after another term), and whether a constant term is written at all. Each
// text is held in place, as the string form is.
struct DecimalTerms {
  using Number = double;
  static bool shows_term(double) { return true; }
  static NumberText text(NumberPlace place, double x) {
    return place == NumberPlace::in_front   ? leading_coefficient_text(x)
           : place == NumberPlace::before_x ? linear_coefficient_text(x)
                                            : signed_term_text(x);
  }
};

template <class Number>
struct Polynomial {
  Number a, b, c;  // ax² + bx + c
};

template <class Number>
struct CompletedSquare {
  Number a, h, k;  // a(x + h)² + k
};

// The renderer: the typed pieces of the line (math_pieces.hpp), each given
// to `pieces`; a piece of text is one output item, so that a narrow screen
// breaks the line between pieces.
template <class Terms, class Pieces>
void draw(const Polynomial<typename Terms::Number>& p, Pieces&& pieces) {
  pieces.number(NumberPlace::in_front, p.a);
  pieces.marks("x\xFD ", {MathMark::x, MathMark::squared});
  pieces.number(NumberPlace::before_x, p.b);
  if (!Terms::shows_term(p.c)) {
    pieces.marks("x", {MathMark::x});
    return;
  }
  pieces.marks("x ", {MathMark::x});
  pieces.number(NumberPlace::term, p.c);
}

template <class Terms, class Pieces>
void draw(const CompletedSquare<typename Terms::Number>& s, Pieces&& pieces) {
  pieces.number(NumberPlace::in_front, s.a);
  pieces.marks("(x ", {MathMark::open, MathMark::x});
  pieces.number(NumberPlace::term, s.h);
  if (!Terms::shows_term(s.k)) {
    pieces.marks(")\xFD", {MathMark::close, MathMark::squared});
    return;
  }
  pieces.marks(")\xFD ", {MathMark::close, MathMark::squared});
  pieces.number(NumberPlace::term, s.k);
}

// The pieces' texts in the style of terms, each given to `out`.
template <class Terms, class Out>
struct TermTexts {
  Out out;
  void marks(std::string_view text, Marks) { out(text); }
  void number(NumberPlace place, const typename Terms::Number& x) { out(std::string_view(Terms::text(place, x))); }
};

// The text back end: the pieces of the line as texts, each given to `out`.
template <class Terms, class Model, class Out>
void render(const Model& model, Out&& out) {
  draw<Terms>(model, TermTexts<Terms, Out&>{out});
}

// The rendered line as one text.
template <class Terms, class Model>
Text rendered_text(const Model& model) {
  Text text;
  render<Terms>(model, [&text](std::string_view piece) { text += piece; });
  return text;
}

}  // namespace cs
