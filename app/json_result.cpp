/*
 * Turns one RunRecord into a single line of JSON. json_result writes the outer object and hands
 * nested parts to helpers; they append to the same string, and the caller writes the key and the
 * comma before a helper's value. Exact numbers go out as strings, so no digit is lost to a
 * reader's floating point. Lines typed at the console are converted from code page 437 to UTF-8,
 * while the transcript is passed on as it stands.
 */
#include "app/json_result.hpp"

#include <cmath>
#include <string_view>

#include "app/json_text.hpp"
#include "console/cp437.hpp"
#include "exact/exact_view.hpp"
#include "lessons/review_schedule.hpp"

namespace cs {
namespace {

// Each of `items` written by `each`, with a comma between two.
template <typename Items, typename Each>
void append_each(std::string& out, const Items& items, Each each) {
  // No items give no text at all, and the brackets are the caller's. `each` has to append exactly
  // one JSON value to the same string, or the commas no longer match.
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += ',';
    first = false;
    each(item);
  }
}

// The names of `items` as JSON strings, with a comma between two.
template <typename Items, typename Name>
void append_names(std::string& out, const Items& items, Name name) {
  append_each(out, items, [&](const auto& item) { append_json_string(out, name(item)); });
}

void append_number(std::string& out, const Rational& r) { append_json_string(out, rational_text(r)); }

void append_bool(std::string& out, bool value) { out += value ? "true" : "false"; }

void append_root(std::string& out, const Root& root) {
  out += "{\"rational\":";
  append_number(out, root.rational);
  out += ",\"irrational\":";
  // The key is written either way, with null for a root without this part.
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
  // This return guards the two dereferences below, which count on derivation and form being set
  // whenever no limit was hit.
  if (view.limit != ExactLimit::none) {
    out += "{\"too_large\":true}";
    return;
  }
  const ExactDerivation& d = *view.derivation;
  const VertexForm& form = *view.form;
  const std::pair<const char*, const Rational*> numbers[] = {
      {"a", &d.a}, {"b", &d.b}, {"c", &d.c}, {"h", &d.half}, {"k", &d.constant}};
  // Starts as the opening brace and becomes a comma after the first member, so the loop needs no
  // flag and writes the brace itself.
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
  append_each(out, form.roots, [&](const Root& root) { append_root(out, root); });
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
  // Counts by index because answers[j] and checks[j] belong together; checks must hold at least as
  // many entries as answers.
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
  append_each(out, step.parts, [&](const StepResult& part) { append_step(out, part); });
  out += "],\"hints\":" + std::to_string(step.hints_used);
  out += ",\"right_first_time\":";
  append_bool(out, step.right_first_time);
  out += ",\"ended\":";
  append_json_string(out, ended_name(step));
  out += '}';
}

// Every step asked, parts included, in the order asked.
void append_asked(std::string& out, const StepResult& step, bool& first) {
  // `first` is shared by the whole walk, across recursion and top-level steps, so only the very
  // first name goes without a comma. A step comes before its parts: a step S with parts P and Q,
  // then T, gives S, P, Q, T.
  if (!first) out += ',';
  first = false;
  append_json_string(out, step_name(step.step));
  for (const StepResult& part : step.parts) append_asked(out, part, first);
}

// The steps of the try flow, in the order asked.
void append_steps(std::string& out, const TryOutcome& tried) {
  out += '[';
  append_each(out, tried.steps, [&](const StepResult& step) { append_step(out, step); });
  out += ']';
}

void append_try(std::string& out, const TryOutcome& tried) {
  out += "{\"steps\":";
  append_steps(out, tried);
  out += ",\"asked\":[";
  bool first = true;
  for (const StepResult& step : tried.steps) append_asked(out, step, first);
  out += "],\"right_first_time\":" + std::to_string(tried.right_first_time());
  // Counts top-level steps only, so it is smaller than the length of `asked` when a step was
  // broken into parts.
  out += ",\"steps_asked\":" + std::to_string(tried.steps.size());
  out += ",\"missed\":[";
  append_names(out, tried.missed(), [](TryStep step) { return step_name(step); });
  out += "],\"mistakes\":[";
  append_names(out, tried.mistakes(), [](WrongMove move) { return move_name(move); });
  out += "],\"finished\":";
  append_bool(out, tried.finished);
  out += '}';
}

// A probability as a JSON number with four decimals: 0.9731.
void append_probability(std::string& out, double p) {
  // Rounding to whole ten-thousandths comes first, so a carry reaches the digit before the point:
  // 0.99996 becomes 10000 and then 1.0000. p must not be negative, since the minus sign would end
  // up among the four digits.
  const long ten_thousandths = std::lround(p * 10000);
  std::string digits = std::to_string(ten_thousandths % 10000);
  // The remainder has no leading zeros as text: 0.05 gives 500, padded to 0500, and so 0.0500.
  digits.insert(0, 4 - digits.size(), '0');
  out += std::to_string(ten_thousandths / 10000) + "." + digits;
}

void append_kinds(std::string& out, const std::vector<StepKind>& kinds) {
  out += '[';
  append_names(out, kinds, [](StepKind kind) { return step_kind_name(kind); });
  out += ']';
}

// {"level":2,"steps":{"half":0.9731,...},"reviews":{"half":"2026-05-02",...}}
void append_progress(std::string& out, const LearnerProgress& progress) {
  out += "{\"level\":" + std::to_string(progress.mastery.level) + ",\"steps\":{";
  append_each(out, all_step_kinds, [&](StepKind kind) {
    append_json_string(out, step_kind_name(kind));
    out += ':';
    append_probability(out, progress.mastery.skill(kind).learned);
  });
  out += "},\"reviews\":{";
  // append_each does not fit here: a kind without an entry is skipped, and its comma must go with
  // it.
  bool first = true;
  for (const StepKind kind : all_step_kinds) {
    // The enumerator's value is the index, so StepKind has to count from 0 in the order of the
    // reviews array.
    const auto& entry = progress.reviews[static_cast<std::size_t>(kind)];
    if (!entry) continue;
    if (!first) out += ',';
    first = false;
    append_json_string(out, step_kind_name(kind));
    out += ':';
    append_json_string(out, date_text(entry->due_day));
  }
  out += "}}";
}

const char* end_name(PracticeEnd end) {
  // Without a default label a compiler can warn when a new enumerator is missing here; the return
  // after the switch serves values outside the enumeration.
  switch (end) {
    case PracticeEnd::stopped: return "stopped";
    case PracticeEnd::input_ended: return "input_ended";
    case PracticeEnd::idle: return "idle";
    case PracticeEnd::session_full: return "session_full";
  }
  return "stopped";
}

void append_practice(std::string& out, const PracticeOutcome& p) {
  out += "{\"seed\":";
  // A string, because a seed can use all 64 bits and many JSON readers hold numbers as doubles,
  // which are exact only up to 2^53.
  append_json_string(out, std::to_string(p.seed));
  out += ",\"learner\":";
  append_json_string(out, p.learner);
  out += ",\"remembers\":";
  append_bool(out, p.remembers);
  out += ",\"today\":";
  append_json_string(out, date_text(p.today));
  out += ",\"due_at_start\":";
  append_kinds(out, p.due_at_start);
  out += ",\"start\":";
  append_progress(out, p.start);
  out += ",\"problems\":[";
  append_each(out, p.problems, [&](const PracticeProblemResult& r) {
    out += "{\"level\":" + std::to_string(r.problem.level) + ",\"a\":";
    append_number(out, r.problem.a);
    out += ",\"b\":";
    append_number(out, r.problem.b);
    out += ",\"c\":";
    append_number(out, r.problem.c);
    out += ",\"shown\":[";
    append_names(out, r.shown, [](TryStep step) { return step_name(step); });
    out += "],\"asked\":";
    append_steps(out, r.tried);
    out += ",\"finished\":";
    append_bool(out, r.tried.finished);
    out += ",\"after\":";
    append_progress(out, r.after);
    out += '}';
  });
  const PracticeSummary s = summary_of(p);
  out += "],\"end\":";
  append_json_string(out, end_name(p.end));
  out += ",\"problems_done\":" + std::to_string(s.problems_done);
  out += ",\"steps_asked\":" + std::to_string(s.steps_asked);
  out += ",\"steps_right_first_time\":" + std::to_string(s.steps_right_first_time);
  out += ",\"level_reached\":" + std::to_string(s.level_reached) + '}';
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
  // Whatever is not named here counts as refused. A new RunOutcome value needs a case here and in
  // refusal_name, or it goes out as "refused" with a null refusal.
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
  // A final newline adds no empty row: "ab\n\ncd\n" gives "ab", "" and "cd", with start at 0, 3, 4
  // and then 7, the size, where the loop ends. Without a final newline, start ends one past the
  // size. It is 0 only for the first row, so it also decides the comma.
  for (std::size_t start = 0; start < transcript.size();) {
    const std::size_t end = transcript.find('\n', start);
    const std::size_t stop = end == std::string_view::npos ? transcript.size() : end;
    if (start != 0) out += ',';
    append_json_string(out, transcript.substr(start, stop - start));
    start = stop + 1;
  }
  out += "],\"exact\":";
  // An outcome that allows an exact view is not enough: the pointer is tested too, since
  // append_exact takes a reference.
  if (has_exact_view(outcome) && record.exact_view != nullptr) {
    append_exact(out, *record.exact_view);
  } else {
    out += "null";
  }
  // Only a --try run has the member `try`, only practice `practice`, so
  // other runs keep their schema.
  if (record.tried) {
    out += ",\"try\":";
    append_try(out, *record.tried);
  }
  if (record.practice) {
    out += ",\"practice\":";
    append_practice(out, *record.practice);
  }
  // Batch output joins these objects as they are, so this newline is what keeps one object to a
  // line.
  out += "}\n";
  return out;
}

}  // namespace cs
