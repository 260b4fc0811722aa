#include "web/panel_result.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "app/json_text.hpp"
#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/headless_display.hpp"
#include "console/recording_display.hpp"
#include "exact/exact_view.hpp"
#include "numbers/number_to_text.hpp"
#include "tutor/exact_terms.hpp"
#include "tutor/exact_block.hpp"

namespace cs::web {
namespace {

// A text of code page 437 bytes as a JSON string of its glyphs.
void append_text(std::string& out, std::string_view cp437) {
  append_json_string(out, utf8_of_cp437(cp437));
}

void append_integer(std::string& out, std::int64_t n) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// A double as a JSON number of the house style's 15 significant digits
// (d1...d15 × 10^(exponent - 15)), ample for drawing; null where the value
// is past what a double holds.
void append_double(std::string& out, double x) {
  if (!std::isfinite(x)) {
    out += "null";
    return;
  }
  const DecimalDigits d = decimal_digits(Extended::from_double(x));
  if (d.negative) out += '-';
  append_integer(out, static_cast<std::int64_t>(d.digits));
  if (d.digits == 0) return;
  out += 'e';
  append_integer(out, d.exponent - 15);
}

double double_of(const Rational& r) { return r.convert_to<double>(); }

// The rows of the exact view's block on a screen of this width.
void append_view(std::string& out, const ExactView& view, int width) {
  HeadlessDisplay headless(width);
  RecordingDisplay recording(headless);
  Console console(recording);
  console.open_console();
  print_exact_block(console, view);
  const std::string rows = recording.transcript(console.screen());
  out += '[';
  bool first = true;
  for (std::size_t start = 0; start < rows.size();) {
    const std::size_t end = rows.find('\n', start);
    const std::string_view row = std::string_view(rows).substr(start, end - start);
    start = end + 1;
    if (first && row.empty()) continue;  // the empty line before "Exactly:"
    if (!first) out += ',';
    append_json_string(out, row);
    first = false;
  }
  out += ']';
}

// f(x) = a(x + h)² + k as a textbook writes it: no 1 in front, (x) for
// h = 0, no term for k = 0.
Text square_text(const ExactDerivation& d) {
  Text text = "f(x) = ";
  text += exact_leading_coefficient_text(d.a);
  text += d.half == 0 ? Text("(x") : "(x " + exact_signed_term_text(d.half);
  text += ")\xFD";
  if (d.constant != 0) text += " " + exact_signed_term_text(d.constant);
  return text;
}

// One root alone: "2/3", "-1 - √2", "-√2", "3√5/2".
Text root_text(const Root& root) {
  if (!root.irrational) return rational_text(root.rational);
  const SquareRoot& part = *root.irrational;
  const bool negative = part.coefficient < 0;
  const Text surd = surd_text(negative ? Rational(-part.coefficient) : part.coefficient, part.radicand);
  if (root.rational == 0) return (negative ? "-" : "") + surd;
  return rational_text(root.rational) + (negative ? " - " : " + ") + surd;
}

double root_value(const Root& root) {
  double value = double_of(root.rational);
  if (root.irrational) {
    value += double_of(root.irrational->coefficient) *
             std::sqrt(root.irrational->radicand.convert_to<double>());
  }
  return value;
}

void append_exact(std::string& out, const ExactView& view, int width) {
  if (view.limit != ExactLimit::none) {
    out += view.limit == ExactLimit::too_large ? R"({"limit":"too_large"})" : R"({"limit":"too_small"})";
    return;
  }
  const ExactDerivation& d = *view.derivation;
  const VertexForm& form = *view.form;
  out += R"({"limit":null,"view":)";
  append_view(out, view, width);
  out += R"(,"square":)";
  append_text(out, square_text(d));
  out += R"(,"vertex":)";
  append_text(out, "(" + rational_text(form.vertex_x) + ", " + rational_text(form.vertex_y) + ")");
  out += R"(,"axis":)";
  append_text(out, "x = " + rational_text(form.vertex_x));
  out += form.opens_up ? R"(,"opens":"upward")" : R"(,"opens":"downward")";
  out += R"(,"roots":[)";
  for (std::size_t i = 0; i < form.roots.size(); ++i) {
    if (i != 0) out += ',';
    append_text(out, root_text(form.roots[i]));
  }
  out += R"(],"graph":{"a":)";
  append_double(out, double_of(d.a));
  out += R"(,"b":)";
  append_double(out, double_of(d.b));
  out += R"(,"c":)";
  append_double(out, double_of(d.c));
  out += R"(,"vertex":[)";
  append_double(out, double_of(form.vertex_x));
  out += ',';
  append_double(out, double_of(form.vertex_y));
  out += R"(],"roots":[)";
  for (std::size_t i = 0; i < form.roots.size(); ++i) {
    if (i != 0) out += ',';
    append_double(out, root_value(form.roots[i]));
  }
  out += "]}}";
}

}  // namespace

std::string panel_result(const TutorRecord& record, int width) {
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
  out += '}';
  return out;
}

}  // namespace cs::web
