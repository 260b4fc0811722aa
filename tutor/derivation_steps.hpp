// The worked derivation's arithmetic: the table of steps
// (exact/derivation_table.hpp) on the tutor values, each step one guarded
// store into them, in the order the transcript carries them out.
//
// The transcript carries out each step where it stands between its lines;
// before it starts, the driver carries out the whole derivation on a copy of
// the values to learn whether some store would fault. Both go through
// `carry_out`, so the trial meets exactly the roundings and faults of the
// transcript.
#pragma once

#include <optional>

#include "exact/derivation_table.hpp"
#include "runtime/checked.hpp"
#include "runtime/guarded_store.hpp"
#include "tutor/tutor.hpp"

namespace cs {

// The table's arithmetic on the tutor values: each number read as an
// extended value, each operation rounded as the extended arithmetic rounds
// it (a square is one rounded multiplication, a half is exact), each
// result a guarded store into its double.
class GuardedArithmetic {
 public:
  using Number = Checked;
  GuardedArithmetic(TutorValues& values, GuardedStore& store) : values_(values), store_(store) {}

  Checked value(Quantity q) const;
  bool store(Quantity q, const Checked& x);

  static Checked divide(const Checked& x, const Checked& y) { return x / y; }
  static Checked multiply(const Checked& x, const Checked& y) { return x * y; }
  static Checked subtract(const Checked& x, const Checked& y) { return x - y; }
  static Checked add(const Checked& x, const Checked& y) { return x + y; }
  static Checked half(const Checked& x);
  static Checked square(const Checked& x);

 private:
  double& field(Quantity q) const;

  TutorValues& values_;
  GuardedStore& store_;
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
