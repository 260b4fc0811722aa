/*
 * Writes what a completed square tells as JSON fields, appended to the caller's string. The texts
 * come from exact values in code page 437 and become UTF-8 as they are appended; the numbers for
 * drawing are rounded to doubles.
 */
#include "web/form_json.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "app/json_text.hpp"
#include "console/cp437.hpp"
#include "numbers/number_to_text.hpp"
#include "tutor/exact_terms.hpp"
#include "tutor/form_tells.hpp"
#include "tutor/terms.hpp"

namespace cs::web {
namespace {

void append_integer(std::string& out, std::int64_t n) {
  // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
  // of room and its error code is not looked at.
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
  // The digits are written as one whole number and the exponent shifts the point: 2.5 goes out as
  // 250000000000000e-14.
  const DecimalDigits d = decimal_digits(Extended::from_double(x));
  if (d.negative) out += '-';
  append_integer(out, static_cast<std::int64_t>(d.digits));
  // Zero is complete without an exponent.
  if (d.digits == 0) return;
  out += 'e';
  append_integer(out, d.exponent - 15);
}

double double_of(const Rational& r) { return r.convert_to<double>(); }

double root_value(const Root& root) {
  double value = double_of(root.rational);
  // The surd's coefficient carries the sign, so adding serves both roots: -1 - √2 has coefficient
  // -1.
  if (root.irrational) {
    value += double_of(root.irrational->coefficient) *
             std::sqrt(root.irrational->radicand.convert_to<double>());
  }
  return value;
}

}  // namespace

void append_text(std::string& out, std::string_view cp437) { append_json_string(out, utf8_of_cp437(cp437)); }

Text root_text(const Root& root) {
  if (!root.irrational) return rational_text(root.rational);
  const SquareRoot& part = *root.irrational;
  // The sign is taken out of the surd so that it can stand between the two parts. With rational
  // part -1, coefficient -1 and radicand 2, the surd is written as √2 and the result is "-1 - √2";
  // with rational part 0 it is "-√2".
  const bool negative = part.coefficient < 0;
  const Text surd = surd_text(negative ? Rational(-part.coefficient) : part.coefficient, part.radicand);
  if (root.rational == 0) return (negative ? "-" : "") + surd;
  return rational_text(root.rational) + (negative ? " - " : " + ") + surd;
}

// f(x) = a(x + h)² + k as the exact renderer writes it: no 1 in front, no
// term for k = 0.
Text square_text(const ExactDerivation& d) {
  return "f(x) = " + rendered_text<ExactTerms>(completed_square_of(d));
}

void append_form_fields(std::string& out, const ExactDerivation& d, const VertexForm& form) {
  out += R"("square":)";
  append_text(out, square_text(d));
  out += R"(,"vertex":)";
  append_text(out, text_of(vertex_math(form)));
  out += R"(,"axis":)";
  append_text(out, text_of(axis_math(form)));
  out += R"(,"intercept":)";
  append_text(out, text_of(intercept_math(d)));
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
  // Runs over the same list as the texts above, so an index means the same root in both arrays.
  // Both are empty when there are no real roots.
  for (std::size_t i = 0; i < form.roots.size(); ++i) {
    if (i != 0) out += ',';
    append_double(out, root_value(form.roots[i]));
  }
  out += "]}";
}

}  // namespace cs::web
