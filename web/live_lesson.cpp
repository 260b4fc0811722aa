/*
 * Turns each callback of the try flow into one JSON event, built whole in a local string from the
 * callback's arguments and sent to the page before the callback returns.
 */
#include "web/live_lesson.hpp"

#include <string>

#include "app/json_text.hpp"
#include "web/form_json.hpp"
#include "web/json_array.hpp"
#include "web/lesson_result.hpp"
#include "web/page_link.hpp"

namespace cs::web {

void LiveLesson::problem_begun(const ExactDerivation& problem, bool exact_lines) {
  std::string out = R"({"event":"problem","line":)";
  // Without exact lines the key stays, with a null value, so the page still hears that a problem
  // has begun.
  if (exact_lines) {
    append_problem_line(out, problem);
  } else {
    out += "null";
  }
  out += '}';
  page_lesson_event(out);
}

void LiveLesson::step_asked(const StepResult& so_far) {
  std::string out = R"({"event":"asked","step":)";
  append_json_string(out, step_name(so_far.step));
  out += R"(,"last":)";
  if (so_far.checks.empty()) {
    out += "null";
  } else {
    // back() needs a non-empty list, which the branch above ensures; earlier checks of the step
    // are not sent again.
    const StepCheck& check = so_far.checks.back();
    out += R"({"verdict":)";
    append_json_string(out, verdict_name(check.verdict));
    out += R"(,"mistake":)";
    if (is_named(check.move)) {
      append_text(out, move_title(check.move));
    } else {
      out += "null";
    }
    out += R"(,"feedback":)";
    append_text(out, check.feedback);
    out += '}';
  }
  out += '}';
  page_lesson_event(out);
}

void LiveLesson::block_done(const ExactDerivation& problem, bool exact_lines, DerivationBlock block,
                            std::span<const StepResult> judged) {
  std::string out = R"({"event":"line","line":)";
  if (exact_lines) {
    append_block_line(out, problem, block);
  } else {
    out += "null";
  }
  out += R"(,"judged":)";
  // Written whether or not the lines are exact, so the steps' outcomes reach the page even beside
  // a null line.
  append_array(out, judged, append_tried_step);
  out += '}';
  page_lesson_event(out);
}

}  // namespace cs::web
