#include "web/expression_entry.hpp"

#include "app/json_text.hpp"
#include "console/line_editor.hpp"
#include "exact/completed_form.hpp"
#include "exact/expression_reader.hpp"
#include "tutor/exact_terms.hpp"
#include "tutor/math_markup.hpp"
#include "tutor/math_tree.hpp"
#include "tutor/spoken_math.hpp"
#include "tutor/terms.hpp"

namespace cs::web {
namespace {

// The 1-based character (not byte) at a byte offset of UTF-8 text.
std::size_t character_at(std::string_view utf8, std::size_t offset) {
  std::size_t n = 1;
  for (std::size_t i = 0; i < offset && i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string why(const ExpressionReading& r, std::string_view text) {
  const std::string at = " at character " + std::to_string(character_at(text, r.offset));
  switch (r.problem) {
    case ReadProblem::none: break;
    case ReadProblem::empty: return "Type f(x), such as 3x^2 - 5x + 2.";
    case ReadProblem::too_long: return "That line is too long to read.";
    case ReadProblem::unreadable: return "Nothing reads the symbol" + at + ".";
    case ReadProblem::two_values: return "Two values with no operation between them" + at + ".";
    case ReadProblem::equation: return "An equation sign" + at + ": type only f(x) = and the expression.";
    case ReadProblem::variable:
    case ReadProblem::other_variable:
      return "Only x may stand in f(x): \"" + std::string(1, r.letter) + "\"" + at + ".";
    case ReadProblem::division_by_zero: return "A division by 0" + at + ".";
    case ReadProblem::not_polynomial: return "A division by an expression in x" + at + ": f must be a polynomial.";
    case ReadProblem::beyond_bounds: return "Too large or too deeply nested" + at + ".";
  }
  return {};
}

// Why a reading gives no quadratic the tutor takes; empty when it does.
std::string reading_error(const ExpressionReading& r, std::string_view text) {
  if (r.problem != ReadProblem::none) return why(r, text);
  if (const int degree = r.polynomial().degree(); degree > 2) {
    return "f has degree " + std::to_string(degree) + ": the tutor completes the square of ax\u00B2 + bx + c.";
  }
  return {};
}

// After "f(x) = ", a polynomial of degree 2 at most with its zero terms
// left out: "x\xFD - 1", "(1/2)x", "0".
MathTokens expanded_line(const RationalPolynomial& p) {
  TokenPieces line = f_of_x_tokens();
  bool first = true;
  for (int power = 2; power >= 0; --power) {
    const Rational& r = p.coefficients[static_cast<std::size_t>(power)];
    if (r == 0) continue;
    if (power == 0) {
      line.number(first ? NumberPlace::plain : NumberPlace::term, r);
    } else {
      line.number(first ? NumberPlace::in_front : NumberPlace::before_x, r);
      if (power == 2) {
        line.marks("x\xFD", {MathMark::x, MathMark::squared});
      } else {
        line.marks("x", {MathMark::x});
      }
    }
    first = false;
  }
  if (first) line.number(NumberPlace::plain, Rational(0));
  return std::move(line.tokens);
}

}  // namespace

std::string expression_preview(std::string_view utf8) {
  const ExpressionReading r = read_expression(utf8);
  const std::string error = reading_error(r, utf8);
  std::string out;
  if (!error.empty()) {
    out = R"({"error":)";
    append_json_string(out, error);
    out += '}';
    return out;
  }
  const std::optional<SquareForm> form = square_form(r.tree);
  const bool shape = form && form->a != 0;
  MathTokens line = expanded_line(r.polynomial());
  if (shape) {
    TokenPieces square = f_of_x_tokens();
    draw<ExactTerms>(CompletedSquare<Rational>{form->a, form->h, form->k}, square);
    line = std::move(square.tokens);
  }
  out = R"({"math":)";
  append_json_string(out, math_markup(line));
  out += R"(,"spoken":)";
  append_json_string(out, spoken_math(line));
  out += shape ? R"(,"shape":true})" : R"(,"shape":false})";
  return out;
}

std::string expression_entry(std::string_view utf8) {
  std::string out = "{";
  const ExpressionReading r = read_expression(utf8);
  std::string error = reading_error(r, utf8);
  if (error.empty()) {
    out += R"("lines":[)";
    for (int power = 2; power >= 0; --power) {
      const std::string line = rational_text(r.polynomial().coefficients[static_cast<std::size_t>(power)]);
      if (line.size() > input_line_capacity) {
        error = "A coefficient is too long for the tutor's prompts.";
        break;
      }
      if (power != 2) out += ',';
      append_json_string(out, line);
    }
    out += ']';
  }
  if (!error.empty()) {
    out = R"({"error":)";
    append_json_string(out, error);
  }
  out += '}';
  return out;
}

}  // namespace cs::web
