/*
 * Carries out derivation steps on tutor values: reads and stores both find their double through
 * field, and every result passes through the GuardedStore. first_faulting_step runs the same
 * carry_out on a copy, which begin_run uses to refuse a case before the transcript starts.
 */
#include "tutor/derivation_steps.hpp"

#include <cstdint>

#include "tutor/raise_to_power.hpp"

namespace cs {
namespace {

// The divisor of every halving and the exponent of the square.
constexpr std::int16_t integer_two = 2;

}  // namespace

// A const method can hand out a writable double because values_ is a reference to the caller's
// values.
double& GuardedArithmetic::field(Quantity q) const {
  switch (q) {
    case Quantity::a: return values_.a;
    case Quantity::b: return values_.b;
    case Quantity::c: return values_.c;
    case Quantity::addend: return values_.addend;
    case Quantity::moved_term: return values_.moved_term;
  }
  return values_.b;
}

Checked GuardedArithmetic::value(Quantity q) const { return Checked::of(field(q)); }

bool GuardedArithmetic::store(Quantity q, const Checked& x) { return store_.store(field(q), x); }

Checked GuardedArithmetic::half(const Checked& x) { return x / Checked::of_int(integer_two); }

Checked GuardedArithmetic::square(const Checked& x) { return raise_to_power(x, integer_two); }

bool factors_out_a(const TutorValues& v) { return v.a != 1; }

Checked half_of(double x) { return GuardedArithmetic::half(Checked::of(x)); }

bool carry_out(DerivationStep step, TutorValues& v, GuardedStore& store) {
  GuardedArithmetic arithmetic(v, store);
  return carry_out_step(arithmetic, step);
}

std::optional<DerivationStep> first_faulting_step(const TutorValues& v) {
  TutorValues trial = v;
  GuardedStore trial_store;
  for (const DerivationStep step : derivation_steps) {
    if (step == DerivationStep::factor_out_a && !factors_out_a(trial)) continue;
    // The trial ends here, since the faulted store left its old value and later steps would
    // compute from it.
    if (!carry_out(step, trial, trial_store)) return step;
  }
  return std::nullopt;
}

}  // namespace cs
