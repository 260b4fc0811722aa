// The page's one-line entry "f(x) = ...": the whole expression read as a
// teacher reads it (exact/expression_reader.hpp), and the three lines the
// tutor's prompts take for it, as JSON:
//   {"lines":["3","-5/3","0"]}
// or, where it is no quadratic the prompts can take, why, in one sentence:
//   {"error":"f has degree 3: the tutor completes the square of ax² + bx + c."}
// Each line is the exact coefficient as "p" or "p/q", which the tutor's
// entry reads to the same value.
#pragma once

#include <string>
#include <string_view>

namespace cs::web {

std::string expression_entry(std::string_view utf8);

// What the reader made of an answer typed for the completed square, before
// it is sent, as JSON: the form read, typeset and in words, and whether it
// has the shape a(x + h)² + k (exact/completed_form.hpp):
//   {"math":"<math ...>...</math>","spoken":words,"shape":true}
// its expanded polynomial where it has another shape, or why it reads as
// no polynomial in x of degree 2 at most:
//   {"error":"Nothing reads the symbol at character 3."}
std::string expression_preview(std::string_view utf8);

}  // namespace cs::web
