// The derivation of the completed square in exact fractions: the table of
// steps (derivation_table.hpp) on rationals, with nothing rounded.
#pragma once

#include <optional>

#include "exact/derivation_table.hpp"
#include "exact/rational.hpp"

namespace cs {

struct ExactDerivation {
  Rational a, b, c;    // as entered
  Rational b_over_a;   // b / a (the factoring step; equals b when a = 1)
  Rational half;       // b / (2a): the number inside (x + half)²
  Rational addend;     // half²: the number added and subtracted
  Rational moved_term; // a · addend (the term outside is -moved_term)
  Rational constant;   // c - moved_term: k of a(x + half)² + k
};

// The result of one step of the table: b_over_a, addend, moved_term,
// constant, half.
const Rational& step_result(const ExactDerivation& d, DerivationStep step);

// Empty when a = 0 or b = 0 or some value passes the bounds.
std::optional<ExactDerivation> derive_exactly(const Rational& a, const Rational& b,
                                              const Rational& c);

// The derivation of the same a, b and c with one step done wrong, not
// held to the bounds: what a learner who made that slip would reach at
// each step.
ExactDerivation derive_with_slip(const ExactDerivation& d, SlippedStep slipped);

// The derivation `d` with the result of one step given (a value a learner
// reached, rounded perhaps): the steps before it as `d` has them, the ones
// after it worked from the given value, not held to the bounds.
ExactDerivation derive_with_value(const ExactDerivation& d, DerivationStep given,
                                  const Rational& value);

}  // namespace cs
