#include "exact/exact_derivation.hpp"

#include <array>
#include <cstddef>

namespace cs {
namespace {

// The table's arithmetic on rationals: every operation exact; a store
// fails when its value passes the bounds, unless the run is not bounded.
class ExactArithmetic {
 public:
  using Number = Rational;
  ExactArithmetic(const Rational& a, const Rational& b, const Rational& c, bool bounded)
      : values_{a, b, c, 0, 0}, bounded_(bounded) {}

  const Rational& value(Quantity q) const { return values_[static_cast<std::size_t>(q)]; }
  bool store(Quantity q, const Rational& x) {
    Rational& target = values_[static_cast<std::size_t>(q)];
    target = x;
    return !bounded_ || within_exact_bounds(target);
  }

  static Rational divide(const Rational& x, const Rational& y) { return x / y; }
  static Rational multiply(const Rational& x, const Rational& y) { return x * y; }
  static Rational subtract(const Rational& x, const Rational& y) { return x - y; }
  static Rational add(const Rational& x, const Rational& y) { return x + y; }
  static Rational half(const Rational& x) { return x / 2; }
  static Rational square(const Rational& x) { return x * x; }

 private:
  std::array<Rational, 5> values_;
  bool bounded_;
};

// Where the derivation keeps the result of a step.
Rational ExactDerivation::*result_of(DerivationStep step) {
  switch (step) {
    case DerivationStep::factor_out_a: return &ExactDerivation::b_over_a;
    case DerivationStep::find_addend: return &ExactDerivation::addend;
    case DerivationStep::move_addend: return &ExactDerivation::moved_term;
    case DerivationStep::simplify: return &ExactDerivation::constant;
    case DerivationStep::halve_b: return &ExactDerivation::half;
  }
  return &ExactDerivation::half;
}

// Every step in order, each result kept; factoring out a = 1 divides by 1,
// which changes nothing. False when a bounded store fails.
bool run_table(ExactDerivation& d, bool bounded, SlippedStep slipped) {
  ExactArithmetic arithmetic(d.a, d.b, d.c, bounded);
  for (const DerivationStep step : derivation_steps) {
    const Slip slip = step == slipped.step ? slipped.slip : Slip::none;
    if (!carry_out_step(arithmetic, step, slip)) return false;
    d.*result_of(step) = arithmetic.value(target_of(step));
  }
  return true;
}

}  // namespace

const Rational& step_result(const ExactDerivation& d, DerivationStep step) {
  return d.*result_of(step);
}

std::optional<ExactDerivation> derive_exactly(const Rational& a, const Rational& b,
                                              const Rational& c) {
  if (a == 0 || b == 0) return std::nullopt;
  if (!within_exact_bounds(a) || !within_exact_bounds(b) || !within_exact_bounds(c)) {
    return std::nullopt;
  }
  ExactDerivation d{a, b, c, {}, {}, {}, {}, {}};
  if (!run_table(d, true, {})) return std::nullopt;
  return d;
}

ExactDerivation derive_with_slip(const ExactDerivation& d, SlippedStep slipped) {
  ExactDerivation wrong{d.a, d.b, d.c, {}, {}, {}, {}, {}};
  run_table(wrong, false, slipped);
  return wrong;
}

ExactDerivation derive_with_value(const ExactDerivation& d, DerivationStep given,
                                  const Rational& value) {
  ExactDerivation carried{d.a, d.b, d.c, {}, {}, {}, {}, {}};
  ExactArithmetic arithmetic(d.a, d.b, d.c, false);
  bool after_given = false;
  for (const DerivationStep step : derivation_steps) {
    if (step == given) {
      arithmetic.store(target_of(step), value);
      after_given = true;
    } else if (after_given) {
      carry_out_step(arithmetic, step);
    } else {
      arithmetic.store(target_of(step), step_result(d, step));
    }
    carried.*result_of(step) = arithmetic.value(target_of(step));
  }
  return carried;
}

}  // namespace cs
