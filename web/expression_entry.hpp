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

}  // namespace cs::web
