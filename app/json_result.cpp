#include "app/json_result.hpp"

#include <string_view>

#include "app/json_text.hpp"
#include "console/cp437.hpp"
#include "exact/exact_view.hpp"

namespace cs {
namespace {

void append_number(std::string& out, const Rational& r) { append_json_string(out, rational_text(r)); }

void append_root(std::string& out, const Root& root) {
  out += "{\"rational\":";
  append_number(out, root.rational);
  out += ",\"irrational\":";
  if (root.irrational) {
    out += "{\"coefficient\":";
    append_number(out, root.irrational->coefficient);
    out += ",\"radicand\":";
    append_json_string(out, integer_text(root.irrational->radicand));
    out += '}';
  } else {
    out += "null";
  }
  out += '}';
}

void append_exact(std::string& out, const ExactView& view) {
  if (view.limit != ExactLimit::none) {
    out += "{\"too_large\":true}";
    return;
  }
  const ExactDerivation& d = *view.derivation;
  const VertexForm& form = *view.form;
  const std::pair<const char*, const Rational*> numbers[] = {
      {"a", &d.a}, {"b", &d.b}, {"c", &d.c}, {"h", &d.half}, {"k", &d.constant}};
  char separator = '{';
  for (const auto& [name, value] : numbers) {
    out += separator;
    append_json_string(out, name);
    out += ':';
    append_number(out, *value);
    separator = ',';
  }
  out += ",\"vertex\":[";
  append_number(out, form.vertex_x);
  out += ',';
  append_number(out, form.vertex_y);
  out += "],\"opens\":";
  out += form.opens_up ? "\"up\"" : "\"down\"";
  out += ",\"roots\":[";
  for (std::size_t i = 0; i < form.roots.size(); ++i) {
    if (i != 0) out += ',';
    append_root(out, form.roots[i]);
  }
  out += "]}";
}

// One step of the try flow: its right value, every answer with its
// verdict and the wrong move it names, the parts it broke into, the hints
// used and how it ended.
void append_step(std::string& out, const StepResult& step) {
  out += "{\"step\":";
  append_json_string(out, step_name(step.step));
  out += ",\"value\":";
  if (asks_a_number(step.step)) {
    append_number(out, step.value);
  } else {
    append_json_string(out, utf8_of_cp437(step.value_text));
  }
  out += ",\"answers\":[";
  for (std::size_t j = 0; j < step.answers.size(); ++j) {
    if (j != 0) out += ',';
    const StepCheck& check = step.checks[j];
    out += "{\"typed\":";
    append_json_string(out, utf8_of_cp437(step.answers[j]));
    out += ",\"verdict\":";
    append_json_string(out, verdict_name(check.verdict));
    out += ",\"move\":";
    if (check.move == WrongMove::none) {
      out += "null";
    } else {
      append_json_string(out, move_name(check.move));
    }
    out += '}';
  }
  out += "],\"parts\":[";
  for (std::size_t j = 0; j < step.parts.size(); ++j) {
    if (j != 0) out += ',';
    append_step(out, step.parts[j]);
  }
  out += "],\"hints\":" + std::to_string(step.hints_used);
  out += ",\"right_first_time\":";
  out += step.right_first_time ? "true" : "false";
  out += ",\"ended\":";
  out += step.right ? "\"right\"" : step.shown ? "\"shown\"" : "\"unanswered\"";
  out += '}';
}

// Every step asked, parts included, in the order asked.
void append_asked(std::string& out, const StepResult& step, bool& first) {
  if (!first) out += ',';
  first = false;
  append_json_string(out, step_name(step.step));
  for (const StepResult& part : step.parts) append_asked(out, part, first);
}

void append_try(std::string& out, const TryOutcome& tried) {
  out += "{\"steps\":[";
  for (std::size_t i = 0; i < tried.steps.size(); ++i) {
    if (i != 0) out += ',';
    append_step(out, tried.steps[i]);
  }
  out += "],\"asked\":[";
  bool first = true;
  for (const StepResult& step : tried.steps) append_asked(out, step, first);
  out += "],\"right_first_time\":" + std::to_string(tried.right_first_time());
  out += ",\"steps_asked\":" + std::to_string(tried.steps.size());
  out += ",\"missed\":[";
  const std::vector<TryStep> missed = tried.missed();
  for (std::size_t i = 0; i < missed.size(); ++i) {
    if (i != 0) out += ',';
    append_json_string(out, step_name(missed[i]));
  }
  out += "],\"mistakes\":[";
  const std::vector<WrongMove> mistakes = tried.mistakes();
  for (std::size_t i = 0; i < mistakes.size(); ++i) {
    if (i != 0) out += ',';
    append_json_string(out, move_name(mistakes[i]));
  }
  out += "],\"finished\":";
  out += tried.finished ? "true" : "false";
  out += '}';
}

const char* refusal_name(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::refused_b_zero: return "b=0";
    case RunOutcome::refused_a_zero: return "a=0";
    case RunOutcome::refused_overflow: return "overflow";
    case RunOutcome::done:
    case RunOutcome::unanswered:
    case RunOutcome::unfinished: break;
  }
  return nullptr;
}

}  // namespace

std::string json_result(const RunRecord& record) {
  const TutorValues& v = record.values;
  std::string out = "{\"input\":[";
  append_json_string(out, utf8_of_cp437(v.a_line));
  out += ',';
  append_json_string(out, utf8_of_cp437(v.b_line));
  out += ',';
  append_json_string(out, utf8_of_cp437(v.c_line));
  out += "],\"outcome\":";
  // A run that did not reach its end (an error report, lost input) is
  // "error".
  const RunOutcome outcome = record.outcome;
  out += outcome == RunOutcome::done         ? "\"done\""
         : outcome == RunOutcome::unanswered ? "\"unanswered\""
         : outcome == RunOutcome::unfinished ? "\"error\""
                                             : "\"refused\"";
  out += ",\"refusal\":";
  const char* refusal = refusal_name(outcome);
  if (refusal != nullptr) {
    append_json_string(out, refusal);
  } else {
    out += "null";
  }
  out += ",\"transcript\":[";
  const std::string_view transcript = record.transcript;
  for (std::size_t start = 0; start < transcript.size();) {
    const std::size_t end = transcript.find('\n', start);
    const std::size_t stop = end == std::string_view::npos ? transcript.size() : end;
    if (start != 0) out += ',';
    append_json_string(out, transcript.substr(start, stop - start));
    start = stop + 1;
  }
  out += "],\"exact\":";
  if (has_exact_view(outcome) && record.exact_view != nullptr) {
    append_exact(out, *record.exact_view);
  } else {
    out += "null";
  }
  // Only a --try run has the member, so other runs keep their schema.
  if (record.tried) {
    out += ",\"try\":";
    append_try(out, *record.tried);
  }
  out += "}\n";
  return out;
}

}  // namespace cs
