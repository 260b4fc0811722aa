/*
 * Prints the exact view to a console: a heading, then either one line saying why it cannot be
 * shown, or the polynomial, the derivation's blocks and what the vertex form tells. The view's
 * limit decides between the two. A local printer class does the second part, and joins pieces into
 * one text where they have to reach the console whole.
 */
#include "web/exact_block.hpp"

#include <initializer_list>
#include <string_view>

#include "tutor/derivation_blocks.hpp"
#include "tutor/exact_block_texts.hpp"
#include "tutor/exact_terms.hpp"
#include "tutor/try_steps.hpp"

namespace cs::web {
namespace {

// The pieces one after another, as one text.
Text joined(std::initializer_list<std::string_view> pieces) {
  // The pieces may view temporaries of the calling expression; those live until this copy is
  // returned.
  Text text;
  for (const std::string_view piece : pieces) text += piece;
  return text;
}

// Holds references only, so the console and the derivation must outlive it.
class ExactLines {
 public:
  ExactLines(Console& out, const ExactDerivation& d) : out_(out), d_(d) {}

  void text(std::string_view t) { out_.print_text(t); }
  void line_end() { out_.end_line(); }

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

  // The blocks of the derivation, each with its empty line first, in the
  // shapes the decimal derivation prints, with exact numbers.
  void steps() {
    for (const DerivationBlock block : all_blocks()) {
      // Skipping comes before the empty line is printed, so an absent block leaves no gap.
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
    text(rational_text(form.vertex_y));
    line_end();
    roots(form);
    line_end();
  }

  // The roots as items: "Roots: " and each "x = ..." kept whole.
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
    // Irrational roots differ only in the sign of the surd, so one text with ± (byte F1) stands
    // for both: "x = -1 ± √2", or "x = ±√2" when the rational part is 0. The surd is taken from
    // the last, larger root, whose coefficient is positive.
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
  // Both the derivation and the form are dereferenced unchecked: a limit of none must mean that
  // the view holds them.
  ExactLines lines(out, *view.derivation);
  lines.polynomial();
  lines.steps();
  lines.tells(*view.form);
}

}  // namespace cs::web
