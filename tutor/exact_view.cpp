// The exact view: after the usual transcript, an empty line and a block
// headed "Exactly:" with the steps of the derivation in reduced fractions,
// the completed square, and what it tells. Each piece is one output item,
// so a narrow screen breaks the lines between pieces, as in the derivation.
#include "tutor/exact_block.hpp"

#include <initializer_list>
#include <string_view>

#include "exact/exact_view.hpp"
#include "tutor/derivation_blocks.hpp"
#include "tutor/exact_block_texts.hpp"
#include "tutor/exact_terms.hpp"
#include "tutor/form_tells.hpp"
#include "tutor/terms.hpp"
#include "tutor/try_steps.hpp"
#include "tutor/tutor.hpp"

namespace cs {
namespace {

class ExactBlock {
 public:
  ExactBlock(Console& out, const ExactDerivation& d) : out_(out), d_(d) {}

  void text(std::string_view t) { out_.print_text(t); }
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
    for (const TellLine& line : form_tells(d_, form)) {
      if (!line.on_console) continue;
      for (const std::string_view item : {line.lead, line.lead_more}) {
        if (!item.empty()) text(item);
      }
      for (const Text& item : line.math.items) text(item);
      if (!line.after.empty()) text(line.after);
      line_end();
    }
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
