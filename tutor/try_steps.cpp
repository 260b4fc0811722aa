#include "tutor/try_steps.hpp"

namespace cs {
namespace {

constexpr TryStep factor_out_steps[] = {TryStep::b_over_a};
constexpr TryStep find_number_steps[] = {TryStep::half, TryStep::addend};
constexpr TryStep move_outside_steps[] = {TryStep::outside_term};
constexpr TryStep simplify_steps[] = {TryStep::constant};
constexpr TryStep factor_polynomial_steps[] = {TryStep::inside_square};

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
    case TryStep::addend: return {DerivationStep::find_addend};
    case TryStep::outside_term: return {DerivationStep::move_addend, true};
    case TryStep::constant: return {DerivationStep::simplify};
    case TryStep::inside_square: return {DerivationStep::halve_b};
  }
  return {DerivationStep::halve_b};
}

Rational value_of(const ExactDerivation& problem, TryStep step) {
  const AskedResult asked = result_asked(step);
  const Rational& result = step_result(problem, asked.step);
  return asked.negated ? Rational(-result) : result;
}

std::string_view step_name(TryStep step) {
  switch (step) {
    case TryStep::b_over_a: return "b_over_a";
    case TryStep::half: return "half";
    case TryStep::addend: return "addend";
    case TryStep::outside_term: return "outside_term";
    case TryStep::constant: return "constant";
    case TryStep::inside_square: return "inside_square";
  }
  return "";
}

}  // namespace cs
