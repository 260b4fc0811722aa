// The polynomial echo and the worked derivation, block by block.
//
// Each step of the arithmetic is one guarded store, carried out exactly
// where it stands before its block's heading, so every line shows the
// values as the steps before it left them. The steps themselves are defined
// once, in derivation_steps; the shape of each block in derivation_blocks.
#include "tutor/derivation_blocks.hpp"
#include "tutor/derivation_steps.hpp"
#include "exact/exact_derivation.hpp"
#include "tutor/exact_terms.hpp"
#include "tutor/terms.hpp"
#include "tutor/tutor.hpp"

namespace cs {

void Tutor::echo_polynomial() {
  const TutorValues& v = values_;
  console_.print_text("You entered:");
  console_.end_line();
  render<DecimalTerms>(Polynomial<double>{v.a, v.b, v.c},
                       [this](std::string_view piece) { console_.print_text(piece); });
  console_.end_line();
}

void Tutor::echo_polynomial(const ExactDerivation& exact) {
  console_.print_text("You entered:");
  console_.end_line();
  render<ExactTerms>(Polynomial<Rational>{exact.a, exact.b, exact.c},
                     [this](std::string_view piece) { console_.print_text(piece); });
  console_.end_line();
}

void Tutor::carry_out_block(DerivationBlock block) {
  if (const auto step = step_of(block)) carry_out(*step, values_, store_);
}

void Tutor::print_derivation() {
  for (const DerivationBlock block : all_blocks()) {
    if (!has_block(block, factors_out_a(values_))) continue;
    carry_out_block(block);
    console_.end_line();
    const BlockTexts texts = decimal_block_texts(block, values_);
    print_block_heading(console_, block, texts);
    print_block_lines(console_, block, texts);
  }
}

}  // namespace cs
