// The arithmetic of the worked derivation: its five steps, each one guarded
// store into the tutor values, in the order the transcript carries them out.
//
// The transcript carries out each step where it stands between its lines;
// before it starts, the driver carries out the whole derivation on a copy of
// the values to learn whether some store would fault. Both go through
// `carry_out`, so each step has one definition and the trial meets exactly
// the roundings and faults of the transcript.
#pragma once

#include <optional>

#include "runtime/checked.hpp"
#include "runtime/guarded_store.hpp"
#include "tutor/tutor.hpp"

namespace cs {

enum class DerivationStep {
  factor_out_a,  // b <- b / a, only when a is factored out
  find_addend,   // addend <- (b / 2)²
  move_addend,   // moved_term <- a · addend
  simplify,      // c <- c - moved_term
  halve_b,       // b <- b / 2
};

// Whether a is factored out of the first two terms: for every a but exactly 1.
bool factors_out_a(const TutorValues& v);

// x / 2 on extended values: exact, never faults.
Checked half_of(double x);

// Carries out one step as a guarded store into `v`. Returns false when the
// store faulted: then nothing was stored and `store` holds the fault.
bool carry_out(DerivationStep step, TutorValues& v, GuardedStore& store);

// The first step whose store would fault when the whole derivation is
// carried out in order from `v`; none when every store succeeds. It works on
// a copy of the values and a store of its own, so neither the values nor the
// run's pending error change.
std::optional<DerivationStep> first_faulting_step(const TutorValues& v);

}  // namespace cs
