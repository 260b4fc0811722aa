/*
 * Builds the JSON of a lesson from the record of a run or from three plain coefficients, and gives
 * null where there is no lesson to show. The outcome of the run selects the kind: a derivation
 * from the record's exact view, a square that is already complete, or a straight line. The first
 * two share one writer, which works out the vertex form from the derivation it is given. Writers
 * append straight to the output, so they settle whether the answer is null before they open an
 * object.
 */
#include "web/lesson_result.hpp"

#include <cmath>
#include <optional>
#include <string_view>

#include "app/json_text.hpp"
#include "console/cp437.hpp"
#include "exact/exact_reading.hpp"
#include "exact/exact_view.hpp"
#include "exact/number_answer.hpp"
#include "lessons/step_checker.hpp"
#include "tutor/derivation_blocks.hpp"
#include "tutor/exact_block_texts.hpp"
#include "tutor/exact_terms.hpp"
#include "tutor/form_tells.hpp"
#include "tutor/math_markup.hpp"
#include "tutor/spoken_math.hpp"
#include "tutor/terms.hpp"
#include "tutor/try_steps.hpp"
#include "web/form_json.hpp"
#include "web/json_array.hpp"

namespace cs::web {
namespace {

// One line: its name, as markup and as said, and its mathematics, if any.
void append_line(std::string& out, std::string_view name_markup, std::string_view name_said,
                 const MathTokens* math) {
  out += R"({"name":)";
  append_json_string(out, name_markup);
  out += R"(,"said":)";
  append_json_string(out, name_said);
  // A line without mathematics keeps both keys, as null, so the four keys are the same for each
  // line.
  if (math) {
    out += R"(,"math":)";
    append_json_string(out, math_markup(*math));
    out += R"(,"spoken":)";
    append_json_string(out, spoken_math(*math));
  } else {
    out += R"(,"math":null,"spoken":null)";
  }
  out += '}';
}

// A line named in words (code page 437).
void append_line(std::string& out, std::string_view name, const MathTokens* math) {
  // The markup is made from the code page 437 bytes themselves, while the spoken name has to be
  // converted to UTF-8 first.
  append_line(out, words_markup(name), utf8_of_cp437(name), math);
}

void append_line(std::string& out, std::string_view name, const MathTokens& math) { append_line(out, name, &math); }

// The blocks of the derivation, as the exact view prints them.
void append_steps(std::string& out, const ExactDerivation& d) {
  out += '[';
  // The comma depends on whether a block has been written, not on its position, because blocks can
  // be skipped.
  bool first = true;
  for (const DerivationBlock block : all_blocks()) {
    if (!has_block(block, factors_out(d))) continue;
    if (!first) out += ',';
    first = false;
    append_block_line(out, d, block);
  }
  out += ']';
}

void append_tells(std::string& out, const ExactDerivation& d, const VertexForm& form) {
  append_array(out, form_tells(d, form), [](std::string& o, const TellLine& line) {
    // No items means no mathematics, passed on as a null pointer. Otherwise the pointer is into
    // the line itself, which outlives the call.
    append_line(o, line.name, line.math.items.empty() ? nullptr : &line.math.tokens);
  });
}

// A typed line that reads as one number to a teacher but as another to
// the tutor's entry, or as no number at all.
std::optional<Text> misreading(const Text& line) {
  // The line is read twice, as the tutor's entry reads it and as a number answer. A sentence
  // results only when the second reading fails or has another value; values are compared, not
  // spelling.
  const std::optional<Rational> tutor = read_exact_coefficient(line);
  if (!tutor) return std::nullopt;
  // Only this view is trimmed; the tutor's reading above was given the line as typed.
  std::string_view shown = line;
  while (!shown.empty() && shown.front() == ' ') shown.remove_prefix(1);
  while (!shown.empty() && shown.back() == ' ') shown.remove_suffix(1);
  if (shown.empty()) return std::nullopt;
  const NumberAnswer teacher = read_number_answer(shown);
  const Text quoted = "\"" + Text(shown) + "\"";
  if (teacher.problem == ReadProblem::none) {
    if (teacher.value == *tutor) return std::nullopt;
    Text why = quoted + " was read as " + rational_text(*tutor);
    // The hints are tried in order, so a line with both a comma and a blank inside gets the one
    // about the comma.
    if (shown.find(',') != std::string_view::npos) return why + ": use a point for a decimal";
    if (shown.find(' ') != std::string_view::npos) return why + ": the entry takes what comes before a blank";
    return why + ": write it as one number or a fraction n/d";
  }
  return quoted + " is not a number: it was read as " + rational_text(*tutor);
}

void append_readings(std::string& out, const TutorValues& v) {
  out += '[';
  bool first = true;
  for (const Text* line : {&v.a_line, &v.b_line, &v.c_line}) {
    if (const std::optional<Text> why = misreading(*line)) {
      if (!first) out += ',';
      first = false;
      append_text(out, *why);
    }
  }
  out += ']';
}

// The problem with b = 0 as a derivation with nothing to do: h = 0, k = c.
ExactDerivation already_square(const Rational& a, const Rational& c) {
  // The values follow the member order of ExactDerivation, so a change there must be matched here.
  // For a = 2 and c = -8 they are 2, 0, -8, 0, 0, 0, 0, -8.
  return ExactDerivation{a, 0, c, 0, 0, 0, 0, c};
}

void append_worked(std::string& out, const char* kind, const ExactDerivation& d, bool steps,
                   const char* note, const TutorValues& v) {
  const std::optional<VertexForm> form = what_the_form_tells(d);
  // Tested before anything is written, so that null is the whole value and not the tail of a
  // broken object.
  if (!form) {
    out += "null";
    return;
  }
  out += R"({"kind":")";
  // Goes out without escaping, so the kind must be a plain word with no quotes or backslashes.
  out += kind;
  out += R"(","problem":)";
  append_problem_line(out, d);
  out += R"(,"steps":)";
  if (steps) {
    append_steps(out, d);
  } else {
    out += "[]";
  }
  out += R"(,"square":)";
  // Compares the characters; == on the bare pointers would compare addresses.
  const bool derived = std::string_view(kind) == "derived";
  append_line(out, derived ? "The completed square" : "Already a completed square",
              exact_f_tokens_of(completed_square_of(d)));
  out += R"(,"tells":)";
  append_tells(out, d, *form);
  out += R"(,"note":)";
  if (note) {
    append_json_string(out, note);
  } else {
    out += "null";
  }
  out += R"(,"readings":)";
  append_readings(out, v);
  out += R"(,"figure":{)";
  append_form_fields(out, d, *form);
  // The first brace closes the figure, whose fields come without braces, and the second closes the
  // lesson.
  out += "}}";
}

void append_not_quadratic(std::string& out, const TutorValues& v) {
  // Read again from the typed lines, since a run refused for a zero has no exact view to take them
  // from.
  const std::optional<Rational> b = read_exact_coefficient(v.b_line);
  const std::optional<Rational> c = read_exact_coefficient(v.c_line);
  if (!b || !c) {
    out += "null";
    return;
  }
  out += R"({"kind":"not_quadratic","problem":)";
  append_line(out, "The problem", expanded_f_tokens(0, *b, *c));
  // Carries the same keys as a worked lesson, with empty arrays or null for what a straight line
  // does not have.
  out += R"(,"steps":[],"square":null,"tells":[],"note":)";
  append_json_string(out, "With a = 0 there is no x\u00B2 term: f is not a quadratic, so it has no square to "
                          "complete. Its graph is a straight line, not a parabola.");
  out += R"(,"readings":)";
  append_readings(out, v);
  out += R"(,"figure":null})";
}

}  // namespace

void append_problem_line(std::string& out, const ExactDerivation& d) {
  append_line(out, "The problem", expanded_f_tokens(d.a, d.b, d.c));
}

void append_block_line(std::string& out, const ExactDerivation& d, DerivationBlock block) {
  // The heading and the mathematics share one set of texts. Whether the derivation has this block
  // is not tested here; the loop over the steps asks first.
  const BlockTexts texts = exact_block_texts(block, d);
  const MathTokens line = block_line_tokens(block, texts);
  const Sentence heading = block_heading_sentence(block, texts);
  append_line(out, sentence_markup(heading), spoken_sentence(heading), &line);
}

void append_tried_step(std::string& out, const StepResult& step) {
  out += R"({"step":)";
  // Step and ending names go out as they are, while titles and mistakes are converted from code
  // page 437.
  append_json_string(out, step_name(step.step));
  out += R"(,"title":)";
  append_text(out, step_title(step.step));
  out += R"(,"ended":)";
  append_json_string(out, ended_name(step));
  out += R"(,"right_first_time":)";
  out += step.right_first_time ? "true" : "false";
  out += R"(,"mistakes":)";
  append_array(out, step.mistakes(), [](std::string& o, WrongMove move) { append_text(o, move_title(move)); });
  out += '}';
}

void append_lesson(std::string& out, const TutorRecord& record) {
  const TutorValues& v = record.values;
  // Cases that write a lesson return; those that break fall through to the null at the end, so
  // exactly one value is appended.
  switch (record.outcome) {
    case RunOutcome::done:
    case RunOutcome::refused_overflow: {
      const ExactView* view = record.exact_view.get();
      // The record has to come from a run that worked out the exact view; otherwise the pointer is
      // null and so is the lesson. A run refused for overflow can still have a full derivation
      // here.
      if (view == nullptr || view->limit != ExactLimit::none) break;
      append_worked(out, "derived", *view->derivation, true, nullptr, v);
      return;
    }
    case RunOutcome::refused_b_zero: {
      const std::optional<Rational> a = read_exact_coefficient(v.a_line);
      const std::optional<Rational> c = read_exact_coefficient(v.c_line);
      if (!a || !c) break;
      if (*a == 0) {  // b = 0 is refused first; with a = 0 too, f is no quadratic
        append_not_quadratic(out, v);
        return;
      }
      append_worked(out, "already_square", already_square(*a, *c), false,
                    "The tutor's steps need a b that is not 0. With b = 0 there is nothing to complete: "
                    "f is already a completed square, a(x + 0)\u00B2 + c, with its vertex on the y-axis.",
                    v);
      return;
    }
    case RunOutcome::refused_a_zero: append_not_quadratic(out, v); return;
    case RunOutcome::unfinished:
    case RunOutcome::unanswered: break;
  }
  out += "null";
}

std::string explored_lesson(double a, double b, double c) {
  std::string out;
  // Infinities and NaN have no rational value, so they are turned away before the conversion
  // below.
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || a == 0) return "null";
  const Rational ra = rational_of_double(a);
  const Rational rc = rational_of_double(c);
  if (b == 0) {
    // The empty values stand for lines nobody typed: blank lines give no misreading, so the
    // readings come out as an empty array.
    append_worked(out, "already_square", already_square(ra, rc), false, nullptr, TutorValues{});
  } else if (const std::optional<ExactDerivation> d = derive_exactly(ra, rational_of_double(b), rc)) {
    append_worked(out, "derived", *d, false, nullptr, TutorValues{});
  } else {
    out = "null";
  }
  return out;
}

}  // namespace cs::web
