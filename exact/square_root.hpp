// Exact square roots of rationals in simplest surd form: √r = v·√t with a
// rational v > 0 and an integer t that is 1 (the root is rational) or > 1
// with no square factor p² for a prime p < 10,000 and not itself a square.
#pragma once

#include "exact/rational.hpp"

namespace cs {

struct SquareRoot {
  Rational coefficient;  // v
  Integer radicand;      // t; 1 when √r is rational
};

// √r for a rational r > 0.
SquareRoot square_root(const Rational& r);

}  // namespace cs
