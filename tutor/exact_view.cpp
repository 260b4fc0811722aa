// The exact view: after the usual transcript, an empty line and a block
// headed "Exactly:" with the steps of the derivation in reduced fractions,
// the completed square, and what it tells. Each piece is one output item,
// so a narrow screen breaks the lines between pieces, as in the derivation.
#include "tutor/exact_block.hpp"

#include <initializer_list>
#include <memory>
#include <string_view>

#include "exact/exact_view.hpp"
#include "tutor/derivation_blocks.hpp"
#include "tutor/exact_block_texts.hpp"
#include "tutor/exact_terms.hpp"
#include "tutor/terms.hpp"
#include "tutor/try_steps.hpp"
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
  void polynomial() {
    render<ExactTerms>(Polynomial<Rational>{d_.a, d_.b, d_.c},
                       [this](std::string_view piece) { text(piece); });
    line_end();
  }

  // The blocks of the derivation, each with its empty line first, in the
  // shapes the decimal derivation prints, with exact numbers.
  void steps() {
    for (const DerivationBlock block : all_blocks()) {
      if (!has_block(block, factors_out(d_))) continue;
      const BlockTexts texts = exact_block_texts(block, d_);
      line_end();
      print_block_heading(out_, block, texts);
      print_block_lines(out_, block, texts);
    }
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

void print_exact_block(Console& out, const ExactView& view) {
  out.end_line();
  out.print_text("Exactly:");
  out.end_line();
  switch (view.limit) {
    case ExactLimit::too_large:
      out.print_text("Too large to show exactly.");
      out.end_line();
      return;
    case ExactLimit::too_small:
      out.print_text("Too small to show exactly.");
      out.end_line();
      return;
    case ExactLimit::none:
      break;
  }
  ExactBlock block(out, *view.derivation);
  block.polynomial();
  block.steps();
  block.tells(*view.form);
}

void Tutor::print_exact_view() {
  if (!options_.exact_view) return;
  print_exact_block(console_, exact_view_of_entry());
}

}  // namespace cs
