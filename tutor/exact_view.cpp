// The exact view: after the usual transcript, an empty line and a block
// headed "Exactly:" with the steps of the derivation in reduced fractions,
// the completed square, and what it tells. Each piece is one output item,
// so a narrow screen breaks the lines between pieces, as in the derivation.
#include "exact/exact_view.hpp"

#include <initializer_list>
#include <memory>
#include <string_view>

#include "tutor/exact_terms.hpp"
#include "tutor/tutor.hpp"

namespace cs {
namespace {

// The pieces one after another, as one text.
Text joined(std::initializer_list<std::string_view> pieces) {
  Text text;
  for (const std::string_view piece : pieces) text += piece;
  return text;
}

class ExactBlock {
 public:
  ExactBlock(Console& out, const ExactDerivation& d) : out_(out), d_(d) {}

  void text(std::string_view t) { out_.print_text(t); }
  void number(const Rational& r) { text(rational_text(r)); }
  void line_end() { out_.end_line(); }
  // A constant term after a closing bracket: left out when it is 0.
  void closing_with(std::string_view bracket, const Rational& constant) {
    if (constant == 0) {
      text(bracket);
      return;
    }
    text(Text(bracket) + " ");
    text(exact_signed_term_text(constant));
  }
  // a(x² + bx
  void square_bracket_start() {
    text(exact_leading_coefficient_text(d_.a));
    text("(x\xFD ");
    text(exact_linear_coefficient_text(d_.b_over_a));
    text("x");
  }
  // a(x² + bx + addend
  void completed_square_start() {
    square_bracket_start();
    text(" ");
    text(exact_signed_term_text(d_.addend));
  }

  void polynomial() {
    text(exact_leading_coefficient_text(d_.a));
    text("x\xFD ");
    text(exact_linear_coefficient_text(d_.b));
    text("x");
    if (d_.c != 0) {
      text(" ");
      text(exact_signed_term_text(d_.c));
    }
    line_end();
  }

  void steps() {
    if (d_.a != 1) {
      line_end();
      text("Factor out ");
      number(d_.a);
      text(" from the first two terms:");
      line_end();
      text(exact_leading_coefficient_text(d_.a));
      text("(x\xFD ");
      text(exact_linear_coefficient_text(d_.b_over_a));
      closing_with("x)", d_.c);
      line_end();
    }

    line_end();
    text("Find the number to add & subtract:");
    line_end();
    number(d_.b_over_a);
    text(" \xF6 2 = ");
    number(d_.half);
    out_.next_print_zone();
    text("(");
    number(d_.half);
    text(")\xFD = ");
    number(d_.addend);
    line_end();

    line_end();
    text("Add and subtract ");
    number(d_.addend);
    text(":");
    line_end();
    completed_square_start();
    text(" ");
    text(exact_signed_term_text(-d_.addend));
    closing_with(")", d_.c);
    line_end();

    line_end();
    text("Move ");
    number(-d_.addend);
    text(" outside the parentheses:");
    line_end();
    completed_square_start();
    text(") ");
    text(exact_signed_term_text(-d_.moved_term));
    if (d_.c != 0) {
      text(" ");
      text(exact_signed_term_text(d_.c));
    }
    line_end();

    line_end();
    text("Simplify:");
    line_end();
    completed_square_start();
    closing_with(")", d_.constant);
    line_end();

    line_end();
    text("Factor the polynomial:");
    line_end();
    text(exact_leading_coefficient_text(d_.a));
    text("(x ");
    text(exact_signed_term_text(d_.half));
    closing_with(")\xFD", d_.constant);
    line_end();
  }

  void tells(const VertexForm& form) {
    line_end();
    text("Vertex: ");
    text(joined({"(", rational_text(form.vertex_x), ", ", rational_text(form.vertex_y), ")"}));
    line_end();
    text("Axis: ");
    text(joined({"x = ", rational_text(form.vertex_x)}));
    line_end();
    text(form.opens_up ? "Opens upward, " : "Opens downward, ");
    text(form.opens_up ? "minimum " : "maximum ");
    number(form.vertex_y);
    line_end();
    roots(form);
    line_end();
  }

  void roots(const VertexForm& form) {
    if (form.roots.empty()) {
      text("No real roots");
      return;
    }
    const Root& first = form.roots.front();
    if (form.roots.size() == 1) {
      text("Root: ");
      text(joined({"x = ", rational_text(first.rational)}));
      text(" (double)");
      return;
    }
    text("Roots: ");
    if (first.irrational) {
      const SquareRoot& part = *form.roots.back().irrational;
      const bool zero = first.rational == 0;
      text(joined({"x = ", zero ? Text{} : rational_text(first.rational), zero ? "" : " ", "\xF1",
                   zero ? "" : " ", surd_text(part.coefficient, part.radicand)}));
      return;
    }
    text(joined({"x = ", rational_text(first.rational)}));
    text(" and ");
    text(joined({"x = ", rational_text(form.roots.back().rational)}));
  }

 private:
  Console& out_;
  const ExactDerivation& d_;
};

}  // namespace

void Tutor::print_exact_view() {
  if (!options_.exact_view) return;
  exact_view_ = std::make_shared<const ExactView>(
      view_exactly(values_.a_text, values_.b_text, values_.c_text));
  const ExactView& view = *exact_view_;
  console_.end_line();
  console_.print_text("Exactly:");
  console_.end_line();
  switch (view.limit) {
    case ExactLimit::too_large:
      console_.print_text("Too large to show exactly.");
      console_.end_line();
      return;
    case ExactLimit::too_small:
      console_.print_text("Too small to show exactly.");
      console_.end_line();
      return;
    case ExactLimit::none:
      break;
  }
  ExactBlock block(console_, *view.derivation);
  block.polynomial();
  block.steps();
  block.tells(*view.form);
}

}  // namespace cs
