/*
 * Takes the vertex, opening and real roots from a derivation, or gives nothing once a checked
 * value passes the bounds.
 */
#include "exact/vertex_form.hpp"

namespace cs {

std::optional<VertexForm> what_the_form_tells(const ExactDerivation& d) {
  VertexForm form;
  form.vertex_x = -d.half;
  form.vertex_y = d.constant;
  form.opens_up = d.a > 0;
  // (x + h)² = -k/a.
  const Rational square = -d.constant / d.a;
  if (!within_exact_bounds(square)) return std::nullopt;
  // A negative square takes neither branch, so roots stays empty.
  if (square == 0) {
    form.roots.push_back({form.vertex_x, std::nullopt});
  } else if (square > 0) {
    SquareRoot root = square_root(square);
    if (!within_exact_bounds(root.coefficient) || !within_exact_bounds(root.radicand)) {
      return std::nullopt;
    }
    if (root.radicand == 1) {
      form.roots.push_back({form.vertex_x - root.coefficient, std::nullopt});
      form.roots.push_back({form.vertex_x + root.coefficient, std::nullopt});
    } else {
      // The coefficient is positive, so its negative gives the smaller root: 1 - √2 before 1 + √2.
      form.roots.push_back({form.vertex_x, SquareRoot{-root.coefficient, root.radicand}});
      form.roots.push_back({form.vertex_x, root});
    }
    // A sum can pass the bounds though both its terms keep them.
    for (const Root& r : form.roots) {
      if (!within_exact_bounds(r.rational)) return std::nullopt;
    }
  }
  return form;
}

}  // namespace cs
