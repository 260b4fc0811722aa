// What a completed square tells, as one list of lines for the exact view's
// block on a console and for the page's lesson: the vertex, the axis,
// which way it opens with its minimum or maximum, the real roots, and (in
// the lesson only) the y-intercept.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "exact/exact_derivation.hpp"
#include "exact/vertex_form.hpp"
#include "runtime/text.hpp"
#include "tutor/math_tree.hpp"

namespace cs {

// A line's mathematics: the texts the console prints, each one item, and
// the same mathematics as tokens.
struct TellMath {
  std::vector<Text> items;
  MathTokens tokens;
};

struct TellLine {
  std::string_view name;           // in the lesson: "Vertex", "Root (double)"
  std::string_view lead, lead_more;  // the console's items before the mathematics: "Vertex: "
  std::string_view after;          // the console's item after it: " (double)"
  bool on_console = true;          // false: in the lesson only
  TellMath math;                   // none for a line of words ("No real roots")
};

std::array<TellLine, 5> form_tells(const ExactDerivation& d, const VertexForm& form);

// The mathematics of three of those lines, for the page's figure too:
// "(-3, -4)", "x = -3" and the y-intercept "(0, 5)".
TellMath vertex_math(const VertexForm& form);
TellMath axis_math(const VertexForm& form);
TellMath intercept_math(const ExactDerivation& d);

// The console's items of a line's mathematics as one text.
Text text_of(const TellMath& math);

}  // namespace cs
