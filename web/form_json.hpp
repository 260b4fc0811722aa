// What a completed square tells, as the JSON fields the page's graph and
// lessons draw from: display strings as the exact view writes them, and the
// same values as plain numbers.
//
//   "square":"f(x) = (x + 3)² - 4","vertex":"(-3, -4)","axis":"x = -3",
//   "intercept":"(0, 5)","opens":"upward","roots":["-5","-1"],
//   "graph":{"a":1,"b":6,"c":5,"vertex":[-3,-4],"roots":[-5,-1]}
//
// `roots` each real root's own text ("-1 - √2", "3√5/2"), the smaller
// first; `graph` the values as doubles of 15 significant digits, null where
// a double cannot hold one.
#pragma once

#include <string>

#include "exact/exact_derivation.hpp"
#include "exact/vertex_form.hpp"
#include "runtime/text.hpp"

namespace cs::web {

// The fields above, without braces around them.
void append_form_fields(std::string& out, const ExactDerivation& d, const VertexForm& form);

// The display string of the completed square (code page 437); the vertex,
// the axis and the intercept are the texts of what the form tells
// (tutor/form_tells.hpp).
Text square_text(const ExactDerivation& d);

// One root alone: "2/3", "-1 - √2", "-√2", "3√5/2" (code page 437).
Text root_text(const Root& root);

// A text of code page 437 bytes as a JSON string of its glyphs.
void append_text(std::string& out, std::string_view cp437);

}  // namespace cs::web
