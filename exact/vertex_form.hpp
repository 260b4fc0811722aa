// What the completed square a(x + h)² + k tells: the vertex (-h, k), the
// axis x = -h, which way the parabola opens, its minimum or maximum k, and
// the real roots x = -h ± √(-k/a).
#pragma once

#include <optional>
#include <vector>

#include "exact/exact_derivation.hpp"
#include "exact/square_root.hpp"

namespace cs {

// A root u + v·√t; `irrational` is empty for a rational root.
struct Root {
  Rational rational;                 // u
  std::optional<SquareRoot> irrational;  // v·√t, t > 1
};

struct VertexForm {
  Rational vertex_x;  // -h, also the axis x = -h
  Rational vertex_y;  // k, the minimum (opening upward) or maximum
  bool opens_up = true;
  // None, one (a double root), or two, the smaller first.
  std::vector<Root> roots;
};

// Empty when some value passes the bounds.
std::optional<VertexForm> what_the_form_tells(const ExactDerivation& d);

}  // namespace cs
