/*
 * Builds the panels' JSON by appending to one string, from the typed lines through the exact view
 * and the lesson to the tried steps. Each helper writes one complete value, null included, so the
 * caller can place keys and commas without knowing which case was taken. Nothing is kept between
 * calls.
 */
#include "web/panel_result.hpp"

#include <optional>
#include <string>
#include <vector>

#include "app/json_text.hpp"
#include "exact/exact_view.hpp"
#include "tutor/exact_block.hpp"
#include "web/form_json.hpp"
#include "web/json_array.hpp"
#include "web/lesson_result.hpp"
#include "web/printed_rows.hpp"

namespace cs::web {
namespace {

// The rows of the exact view's block on a screen of this width.
void append_view(std::string& out, const ExactView& view, int width) {
  // The block is printed on a separate off-screen console, so its rows break at the given width
  // and the run's own screen and transcript are untouched.
  const std::vector<std::string> rows =
      printed_rows(width, [&view](Console& console) { print_exact_block(console, view); });
  out += '[';
  bool first = true;
  for (const std::string& row : rows) {
    // The flag stays true until a row is written, so only leading empty rows are dropped: "",
    // "Exactly:", "", "x² + 6x + 5" becomes three strings, the middle one empty.
    if (first && row.empty()) continue;  // the empty line before "Exactly:"
    if (!first) out += ',';
    append_json_string(out, row);
    first = false;
  }
  out += ']';
}

void append_exact(std::string& out, const ExactView& view, int width) {
  // This test must come before the derivation and form are dereferenced below. A limit that is
  // neither none nor too_large is written as too_small.
  if (view.limit != ExactLimit::none) {
    out += view.limit == ExactLimit::too_large ? R"({"limit":"too_large"})" : R"({"limit":"too_small"})";
    return;
  }
  const ExactDerivation& d = *view.derivation;
  const VertexForm& form = *view.form;
  out += R"({"limit":null,"view":)";
  append_view(out, view, width);
  out += ',';
  // Adds its fields to the object already open here, hence the comma before it and the brace
  // after.
  append_form_fields(out, d, form);
  out += '}';
}

void append_tried(std::string& out, const std::optional<TryOutcome>& tried) {
  // Null means that the run was no try run; a try run that asked no step gives an empty array
  // instead.
  if (!tried) {
    out += "null";
    return;
  }
  append_array(out, tried->steps, append_tried_step);
}

}  // namespace

std::string panel_result(const RunRecord& record, int width) {
  const TutorValues& v = record.values;
  std::string out = R"({"input":[)";
  append_text(out, v.a_line);
  out += ',';
  append_text(out, v.b_line);
  out += ',';
  append_text(out, v.c_line);
  out += R"(],"exact":)";
  // The exact view follows "DONE" and the overflow refusal; the run kept
  // the one it worked out.
  const RunOutcome outcome = record.outcome;
  if ((outcome == RunOutcome::done || outcome == RunOutcome::refused_overflow) &&
      record.exact_view) {
    append_exact(out, *record.exact_view, width);
  } else {
    out += "null";
  }
  out += R"(,"lesson":)";
  append_lesson(out, record);
  out += R"(,"tried":)";
  append_tried(out, record.tried);
  out += '}';
  return out;
}

}  // namespace cs::web
