// What the page's panels show for a finished run, as one JSON object made
// from the run's record: display strings, already written as the program
// writes them, and plain numbers for drawing. The page shows the strings as
// they are and reads no number out of a text.
//
//   {"input":["1","6","5"],
//    "exact":{"limit":null,
//             "view":["Exactly:","","x² + 6x + 5",...,"Roots: x = -5 and x = -1"],
//             "square":"f(x) = (x + 3)² - 4","vertex":"(-3, -4)","axis":"x = -3",
//             "opens":"upward","roots":["-5","-1"],
//             "graph":{"a":1,"b":6,"c":5,"vertex":[-3,-4],"roots":[-5,-1]}}}
//
// `input` holds the three lines as typed. `exact` is null where the run has
// no completed square (a refusal of b = 0 or a = 0, an unfinished run), and
// {"limit":"too_large"} or {"limit":"too_small"} where the exact view's
// bounds leave it out. `view` is the exact view's block as `--exact` writes
// it after the transcript on a screen of the run's width, one string per
// row; `roots` each real root's own text ("-1 - √2", "3√5/2"), the smaller
// first; `graph` the same values as doubles, null where a double cannot
// hold one.
//
// A try run adds how each step it asked ended, in order (null for any
// other run):
//   "tried":[{"step":"b_over_a","title":"b ÷ a","ended":"right",
//             "right_first_time":false,"mistakes":["b used in place of b ÷ a"]},...]
// `ended` is "right", "shown" (the value given after three misses or
// hints) or "unanswered"; `mistakes` the named mistakes made at the step,
// in words, each once.
#pragma once

#include <string>

#include "lessons/run_record.hpp"

namespace cs::web {

std::string panel_result(const RunRecord& record, int width);

}  // namespace cs::web
