// The result of a run for scripts (--json): one JSON object on one line,
// UTF-8, ended by a newline.
//
//   {"input":["3","-5","2"],"outcome":"done","refusal":null,
//    "transcript":["Complete the square",...,"DONE"],
//    "exact":{"a":"3","b":"-5","c":"2","h":"-5/6","k":"-1/12",
//             "vertex":["5/6","-1/12"],"opens":"up",
//             "roots":[{"rational":"2/3","irrational":null},
//                      {"rational":"1","irrational":null}]}}
//
// `input` holds the three lines as typed; `outcome` is "done" or
// "refused" ("error" for a run ended by an error report or lost input),
// `refusal` null, "b=0", "a=0" or "overflow"; `transcript` the
// rows of the transcript; `exact` null where the exact view is not shown
// (the b = 0 and a = 0 refusals), {"too_large":true} where its bounds cut
// it, else f(x) = a(x + h)² + k and what it tells. A root is rational +
// irrational.coefficient·√irrational.radicand, with `irrational` null for a
// rational one. Every number is a string "p/q" in lowest terms, q > 1, or
// an integer "p".
//
// A --try run has one more member, `try`, and its `outcome` may also be
// "unanswered" (the input ran out at a step):
//   "try":{"steps":[{"step":"half","value":"3",
//                    "answers":[{"typed":"?","verdict":"hint","move":null},
//                               {"typed":"6","verdict":"wrong","move":"not_halved"},
//                               {"typed":"3","verdict":"right","move":null}],
//                    "hints":1,"right_first_time":false,"ended":"right"},...],
//          "right_first_time":4,"finished":true}
// A verdict is "right", "close", "wrong" or "hint"; `move` names the wrong
// move found (or "other", "no_answer"); a step ended "right", "shown"
// (after three wrong answers) or "unanswered".
//
// Practice (--practice --json) has the member `practice` in place of `try`:
//   "practice":{"seed":"2026","learner":"default","remembers":true,
//     "today":"2026-05-01","due_at_start":["half"],"start":PROGRESS,
//     "problems":[{"level":1,"a":"1","b":"4","c":"-2",
//                  "shown":["half","addend",...],"asked":[STEP,...],
//                  "finished":true,"after":PROGRESS},...],
//     "end":"stopped","problems_done":3,"steps_asked":4,
//     "steps_right_first_time":3,"level_reached":1}
// with each STEP as in `try` above, and PROGRESS the learner's mastery
// and reviews: {"level":1,"steps":{"factor_out":0.25,"half":0.52,...},
// "reviews":{"half":"2026-05-03",...}} (P(L) to four decimals, a review by
// the day it is due, only the steps mastered at some time). The seed is a
// string (JSON numbers lose digits past 2^53); `end` is "stopped" (q),
// "input_ended", "idle" or "session_full"; a problem left unfinished has
// `finished` false and the progress before it.
#pragma once

#include <string>

#include "lessons/run_record.hpp"

namespace cs {

// All of it from the run's record: its lines typed, outcome, transcript
// rows and exact view, and the member `try` where the record has the try
// flow's outcome. The exact view is the record's: a run whose result this
// is keeps it (TutorOptions::exact_view_in_record, or the try flow's own);
// where a record that should have one lacks it, `exact` is null.
std::string json_result(const RunRecord& record);

}  // namespace cs
