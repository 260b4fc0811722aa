// The steps of completing the square, written once over an arithmetic.
//
// Each step names the number it writes and its formula in the operations
// of an arithmetic (divide, multiply, subtract, half, square). The tutor's
// worked derivation runs the table on guarded extended values, each step
// one guarded store; the exact view runs it on rationals, each result kept
// within the exact bounds; and a wrong move of the try flow is the same
// table with one step done wrong (a slip).
//
// An arithmetic is a class with
//   using Number = ...;
//   Number value(Quantity q) const;      the number as the steps left it
//   bool store(Quantity q, Number x);    false when the store fails
//   Number divide(x, y), multiply(x, y), subtract(x, y), add(x, y),
//          half(x), square(x);
#pragma once

#include <array>

namespace cs {

enum class DerivationStep {
  factor_out_a,  // b <- b / a, only when a is factored out
  find_addend,   // addend <- (b / 2)²
  move_addend,   // moved_term <- a · addend
  simplify,      // c <- c - moved_term
  halve_b,       // b <- b / 2
};

inline constexpr std::array<DerivationStep, 5> derivation_steps = {
    DerivationStep::factor_out_a, DerivationStep::find_addend, DerivationStep::move_addend,
    DerivationStep::simplify, DerivationStep::halve_b};

// The numbers the steps read and write: a, b and c start as entered.
enum class Quantity { a, b, c, addend, moved_term };

constexpr Quantity target_of(DerivationStep step) {
  switch (step) {
    case DerivationStep::factor_out_a: return Quantity::b;
    case DerivationStep::find_addend: return Quantity::addend;
    case DerivationStep::move_addend: return Quantity::moved_term;
    case DerivationStep::simplify: return Quantity::c;
    case DerivationStep::halve_b: return Quantity::b;
  }
  return Quantity::b;
}

// One step done wrong: its formula with one change.
enum class Slip {
  none,
  not_divided,            // factor_out_a: b left as it is
  divided_the_other_way,  // factor_out_a: a / b
  multiplied_by_a,        // factor_out_a: b · a
  not_halved,             // find_addend, halve_b: the half left out
  not_squared,            // find_addend: the half, not its square
  squared_then_halved,    // find_addend: b² / 2
  doubled,                // find_addend: the half doubled, not squared
  not_multiplied,         // move_addend: the addend, not a times it
  divided_by_a,           // move_addend: the addend / a
  added,                  // simplify: c + moved_term
  c_divided_by_a,         // simplify: c / a - moved_term (c factored out with b)
};

struct SlippedStep {
  DerivationStep step = DerivationStep::factor_out_a;
  Slip slip = Slip::none;
};

// The value `step` writes, from the numbers as the steps before it left
// them; `slip` changes the formula (a slip that is not the step's own
// changes nothing).
template <class Arithmetic>
typename Arithmetic::Number step_value(const Arithmetic& ar, DerivationStep step,
                                       Slip slip = Slip::none) {
  using Q = Quantity;
  switch (step) {
    case DerivationStep::factor_out_a:
      if (slip == Slip::not_divided) return ar.value(Q::b);
      if (slip == Slip::divided_the_other_way) return ar.divide(ar.value(Q::a), ar.value(Q::b));
      if (slip == Slip::multiplied_by_a) return ar.multiply(ar.value(Q::b), ar.value(Q::a));
      return ar.divide(ar.value(Q::b), ar.value(Q::a));
    case DerivationStep::find_addend:
      if (slip == Slip::not_halved) return ar.square(ar.value(Q::b));
      if (slip == Slip::not_squared) return ar.half(ar.value(Q::b));
      if (slip == Slip::squared_then_halved) return ar.half(ar.square(ar.value(Q::b)));
      if (slip == Slip::doubled) return ar.add(ar.half(ar.value(Q::b)), ar.half(ar.value(Q::b)));
      return ar.square(ar.half(ar.value(Q::b)));
    case DerivationStep::move_addend:
      if (slip == Slip::not_multiplied) return ar.value(Q::addend);
      if (slip == Slip::divided_by_a) return ar.divide(ar.value(Q::addend), ar.value(Q::a));
      return ar.multiply(ar.value(Q::a), ar.value(Q::addend));
    case DerivationStep::simplify:
      if (slip == Slip::added) return ar.add(ar.value(Q::c), ar.value(Q::moved_term));
      if (slip == Slip::c_divided_by_a) {
        return ar.subtract(ar.divide(ar.value(Q::c), ar.value(Q::a)), ar.value(Q::moved_term));
      }
      return ar.subtract(ar.value(Q::c), ar.value(Q::moved_term));
    case DerivationStep::halve_b:
      if (slip == Slip::not_halved) return ar.value(Q::b);
      return ar.half(ar.value(Q::b));
  }
  return ar.value(Q::b);
}

// Carries out one step: its value stored into its target. False when the
// store failed.
template <class Arithmetic>
bool carry_out_step(Arithmetic& ar, DerivationStep step, Slip slip = Slip::none) {
  return ar.store(target_of(step), step_value(ar, step, slip));
}

}  // namespace cs
