// The derivation of the completed square in exact fractions: the same
// steps as the tutor's, with nothing rounded.
#pragma once

#include <optional>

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

// Empty when a = 0 or b = 0 or some value passes the bounds.
std::optional<ExactDerivation> derive_exactly(const Rational& a, const Rational& b,
                                              const Rational& c);

}  // namespace cs
