// The lesson beside the page's screen, as a JSON value made from the run's
// record: each line of mathematics typeset (MathML Core) and in words, from
// the exact values, with nothing rounded.
//
//   {"kind":"derived",
//    "problem":LINE, "steps":[LINE...], "square":LINE, "tells":[LINE...],
//    "note":null, "readings":["1,5 was read as 1: use a point"],
//    "figure":{...the fields of form_json.hpp...}}
//   LINE = {"name":markup,"said":words,"math":"<math ...>...</math>","spoken":words}
//
// `kind` is "derived" for a problem the tutor worked out; "already_square"
// for b = 0, whose f is already a(x + 0)² + c (the steps empty, `note`
// says why); "not_quadratic" for a = 0 (only the problem, `note` and no
// figure). `name` is markup of text with each number typeset inline,
// `said` its words; a line of `tells` without mathematics (no real roots)
// has a null `math` and `spoken`. `readings` names each typed line that
// the tutor read otherwise than a teacher would ("1,5" as 1, "abc" as 0).
// The value is null where the run gave no problem (unfinished) or its
// numbers are past the exact bounds.
#pragma once

#include <string>

#include "exact/exact_derivation.hpp"
#include "lessons/run_record.hpp"
#include "tutor/derivation_blocks.hpp"
#include "tutor/tutor.hpp"

namespace cs::web {

void append_lesson(std::string& out, const TutorRecord& record);

// The LINEs of the lesson one at a time, as the page fills it while the
// learner works: the problem, and one block of the derivation (its
// heading, without its colon, names the step; its lines are the
// mathematics).
void append_problem_line(std::string& out, const ExactDerivation& d);
void append_block_line(std::string& out, const ExactDerivation& d, DerivationBlock block);

// How one step of the try flow ended, with the named mistakes made at it
// (its parts included), each once:
//   {"step":"addend","title":words,"ended":"right","right_first_time":true,"mistakes":[words...]}
void append_tried_step(std::string& out, const StepResult& step);

// The lesson of the page's sliders: the problem, its completed square, what
// it tells and the figure, for coefficients that need not have been typed
// (no steps, no readings); null for a = 0 or a value past the bounds.
std::string explored_lesson(double a, double b, double c);

}  // namespace cs::web
