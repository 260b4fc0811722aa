/*
 * Holds the arithmetic behind the derivation and a dry run of it that finds a faulting store in
 * advance. The steps feed one another through the values, so their order is fixed: a=2, b=12, c=5
 * gives b=6, addend=9, moved_term=18, c=-13 and at last b=3.
 */
#include "tutor/derivation_steps.hpp"

#include <cstdint>

#include "tutor/raise_to_power.hpp"

namespace cs {
namespace {

// The divisor of every halving and the exponent of the square.
constexpr std::int16_t integer_two = 2;

constexpr DerivationStep steps_in_order[] = {
    DerivationStep::factor_out_a, DerivationStep::find_addend, DerivationStep::move_addend,
    DerivationStep::simplify, DerivationStep::halve_b};

}  // namespace

bool factors_out_a(const TutorValues& v) { return v.a != 1; }

Checked half_of(double x) { return Checked::of(x) / Checked::of_int(integer_two); }

bool carry_out(DerivationStep step, TutorValues& v, GuardedStore& store) {
  switch (step) {
    case DerivationStep::factor_out_a:
      return store.store(v.b, Checked::of(v.b) / Checked::of(v.a));
    case DerivationStep::find_addend:
      return store.store(v.addend, raise_to_power(half_of(v.b), integer_two));
    case DerivationStep::move_addend:
      return store.store(v.moved_term, Checked::of(v.a) * Checked::of(v.addend));
    case DerivationStep::simplify:
      return store.store(v.c, Checked::of(v.c) - Checked::of(v.moved_term));
    case DerivationStep::halve_b:
      return store.store(v.b, half_of(v.b));
  }
  return false;
}

std::optional<DerivationStep> first_faulting_step(const TutorValues& v) {
  TutorValues trial = v;
  GuardedStore trial_store;
  for (const DerivationStep step : steps_in_order) {
    // The transcript has no factoring block when a is 1, so the trial leaves the step out too.
    if (step == DerivationStep::factor_out_a && !factors_out_a(trial)) continue;
    // Later steps would work from a value that was not stored, so the trial stops at the first
    // fault.
    if (!carry_out(step, trial, trial_store)) return step;
  }
  return std::nullopt;
}

}  // namespace cs
