// What a completed square tells, as one list of lines for the exact view's
// block on a console and for the page's lesson: the vertex, the axis,
// which way it opens with its minimum or maximum, the real roots, and (in
// the lesson only) the y-intercept.
#pragma once

#include <string_view>
#include <vector>

#include "exact/exact_derivation.hpp"
#include "exact/vertex_form.hpp"
#include "runtime/text.hpp"
#include "tutor/math_tree.hpp"

namespace cs {

// One piece of a line's mathematics: the text the console prints as one
// item, and its tokens.
struct MathPiece {
  Text text;
  MathTokens tokens;
};

struct TellLine {
  std::string_view name;           // in the lesson: "Vertex", "Root (double)"
  std::string_view lead, lead_more;  // the console's items before the mathematics: "Vertex: "
  std::string_view after;          // the console's item after it: " (double)"
  bool on_console = true;          // false: in the lesson only
  std::vector<MathPiece> math;     // none for a line of words ("No real roots")
};

std::vector<TellLine> form_tells(const ExactDerivation& d, const VertexForm& form);

// The mathematics of three of those lines, for the page's figure too:
// "(-3, -4)", "x = -3" and the y-intercept "(0, 5)".
std::vector<MathPiece> vertex_math(const VertexForm& form);
std::vector<MathPiece> axis_math(const VertexForm& form);
std::vector<MathPiece> intercept_math(const ExactDerivation& d);

// The text and the tokens of a line's mathematics, its pieces one after
// another.
Text text_of(const std::vector<MathPiece>& math);
MathTokens tokens_of(const std::vector<MathPiece>& math);

}  // namespace cs
