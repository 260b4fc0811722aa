/*
 * Ties each question of the try flow to a result in the derivation's table. steps_of() goes
 * through the blocks the problem has and gathers the steps asked in them. result_asked() maps a
 * step to a table entry and a sign; value_of() reads through that map and carried_forward() writes
 * back through it, so a change to the map affects both.
 */
#include "tutor/try_steps.hpp"

namespace cs {
namespace {

// These arrays have static storage, which the spans returned below depend on, since a span does
// not own its elements.
constexpr TryStep factor_out_steps[] = {TryStep::b_over_a};
constexpr TryStep find_number_steps[] = {TryStep::addend};
constexpr TryStep addend_parts[] = {TryStep::half, TryStep::square};
constexpr TryStep move_outside_steps[] = {TryStep::outside_term};
constexpr TryStep simplify_steps[] = {TryStep::constant};
constexpr TryStep factor_polynomial_steps[] = {TryStep::completed_form};

}  // namespace

std::span<const TryStep> steps_asked_in(DerivationBlock block) {
  switch (block) {
    case DerivationBlock::factor_out: return factor_out_steps;
    case DerivationBlock::find_number: return find_number_steps;
    case DerivationBlock::add_and_subtract: return {};
    case DerivationBlock::move_outside: return move_outside_steps;
    case DerivationBlock::simplify: return simplify_steps;
    case DerivationBlock::factor_polynomial: return factor_polynomial_steps;
  }
  return {};
}

std::span<const TryStep> parts_of(TryStep step) {
  if (step == TryStep::addend) return addend_parts;
  return {};
}

bool factors_out(const ExactDerivation& problem) { return problem.a != 1; }

std::vector<TryStep> steps_of(const ExactDerivation& problem) {
  std::vector<TryStep> steps;
  for (const DerivationBlock block : all_blocks()) {
    if (!has_block(block, factors_out(problem))) continue;
    for (const TryStep step : steps_asked_in(block)) steps.push_back(step);
  }
  return steps;
}

AskedResult result_asked(TryStep step) {
  switch (step) {
    case TryStep::b_over_a: return {DerivationStep::factor_out_a};
    case TryStep::half: return {DerivationStep::halve_b};
    case TryStep::addend:
    case TryStep::square: return {DerivationStep::find_addend};
    // The table holds a · the square. With a = 3 and the square 25/36 that is 25/12, and the
    // learner is asked for -25/12.
    case TryStep::outside_term: return {DerivationStep::move_addend, true};
    case TryStep::constant:
    case TryStep::completed_form: return {DerivationStep::simplify};
  }
  // Each step has its case above; this return just gives the function a value on every path.
  return {DerivationStep::halve_b};
}

Rational value_of(const ExactDerivation& problem, TryStep step) {
  const AskedResult asked = result_asked(step);
  const Rational& result = step_result(problem, asked.step);
  return asked.negated ? Rational(-result) : result;
}

ExactDerivation carried_forward(const ExactDerivation& theirs, TryStep step,
                                const Rational& value) {
  // A half of -5/6 goes in as b ÷ a = -5/3, so the steps after it are worked from that.
  switch (step) {
    // The half is half of b ÷ a: carried on as the b ÷ a it halves.
    case TryStep::half: return derive_with_value(theirs, DerivationStep::factor_out_a, value * 2);
    // An expression is not one number that could replace a result, so the derivation comes back
    // unchanged.
    case TryStep::completed_form: return theirs;
    default: break;
  }
  const AskedResult asked = result_asked(step);
  // Undoes the flip of value_of(): a learner's -25/12 for the term outside is handed on as 25/12.
  return derive_with_value(theirs, asked.step, asked.negated ? Rational(-value) : value);
}

std::string_view step_name(TryStep step) {
  switch (step) {
    case TryStep::b_over_a: return "b_over_a";
    case TryStep::addend: return "addend";
    case TryStep::half: return "half";
    case TryStep::square: return "square";
    case TryStep::outside_term: return "outside_term";
    case TryStep::constant: return "constant";
    case TryStep::completed_form: return "completed_form";
  }
  return "";
}

std::string_view step_title(TryStep step) {
  switch (step) {
    // \xF6 is the ÷ of code page 437, so this text must be converted before it is used as UTF-8.
    case TryStep::b_over_a: return "b \xF6 a";
    case TryStep::addend: return "the number to add and subtract";
    case TryStep::half: return "the half";
    case TryStep::square: return "the half squared";
    case TryStep::outside_term: return "the term outside";
    case TryStep::constant: return "the constant";
    case TryStep::completed_form: return "the completed square";
  }
  return "";
}

}  // namespace cs
