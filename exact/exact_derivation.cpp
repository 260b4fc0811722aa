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

// Every step in order, each done by `do_step` on the arithmetic and its
// result kept in `d`; false when a store fails.
template <class DoStep>
bool run_table(ExactDerivation& d, bool bounded, DoStep&& do_step) {
  ExactArithmetic arithmetic(d.a, d.b, d.c, bounded);
  for (const DerivationStep step : derivation_steps) {
    if (!do_step(arithmetic, step)) return false;
    d.*result_of(step) = arithmetic.value(target_of(step));
  }
  return true;
}

// A derivation of the coefficients of `d`, its steps not yet worked.
ExactDerivation unworked(const ExactDerivation& d) { return {d.a, d.b, d.c, {}, {}, {}, {}, {}}; }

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
  // Factoring out a = 1 divides by 1, which changes nothing.
  if (!run_table(d, true, [](ExactArithmetic& ar, DerivationStep step) {
        return carry_out_step(ar, step);
      })) {
    return std::nullopt;
  }
  return d;
}

ExactDerivation derive_with_slip(const ExactDerivation& d, SlippedStep slipped) {
  ExactDerivation wrong = unworked(d);
  run_table(wrong, false, [slipped](ExactArithmetic& ar, DerivationStep step) {
    return carry_out_step(ar, step, step == slipped.step ? slipped.slip : Slip::none);
  });
  return wrong;
}

ExactDerivation derive_with_value(const ExactDerivation& d, DerivationStep given,
                                  const Rational& value) {
  ExactDerivation carried = unworked(d);
  bool after_given = false;
  run_table(carried, false, [&](ExactArithmetic& ar, DerivationStep step) {
    if (step == given) {
      after_given = true;
      return ar.store(target_of(step), value);
    }
    if (after_given) return carry_out_step(ar, step);
    return ar.store(target_of(step), step_result(d, step));
  });
  return carried;
}

}  // namespace cs
