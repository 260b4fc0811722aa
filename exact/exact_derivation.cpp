/*
 * Derives each fraction of the completed square from the ones before it, giving up at the first
 * that passes the bounds.
 */
#include "exact/exact_derivation.hpp"

namespace cs {

std::optional<ExactDerivation> derive_exactly(const Rational& a, const Rational& b,
                                              const Rational& c) {
  if (a == 0 || b == 0) return std::nullopt;
  ExactDerivation d{a, b, c, {}, {}, {}, {}, {}};
  // Each step is checked before the next one grows from it.
  const auto bounded = [](Rational& target, const Rational& value) {
    target = value;
    return within_exact_bounds(target);
  };
  // The || chain runs left to right, so each field is set before the next reads it: 2, 12, 5 give
  // 6, 3, 9, 18, -13.
  if (!within_exact_bounds(a) || !within_exact_bounds(b) || !within_exact_bounds(c) ||
      !bounded(d.b_over_a, b / a) || !bounded(d.half, d.b_over_a / 2) ||
      !bounded(d.addend, d.half * d.half) || !bounded(d.moved_term, a * d.addend) ||
      !bounded(d.constant, c - d.moved_term)) {
    return std::nullopt;
  }
  return d;
}

}  // namespace cs
