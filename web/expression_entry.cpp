/*
 * Turns one typed expression into JSON for the page: the three lines for the tutor's prompts, or a
 * preview of how the expression was read. Both entry points use the same reader and the same
 * check, whose error sentence is empty on success, and they touch the coefficients only after that
 * check. The reply is one object, holding either the result or an error.
 */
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
    // UTF-8 continuation bytes (10xxxxxx) are not counted. In "x²+" the plus sign is at byte
    // offset 3, but the ² takes two bytes, so the answer is character 3.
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
  // This test has to come first: the polynomial is asked for only when the reading had no problem.
  if (r.problem != ReadProblem::none) return why(r, text);
  if (const int degree = r.polynomial().degree(); degree > 2) {
    return "f has degree " + std::to_string(degree) + ": the tutor completes the square of ax\u00B2 + bx + c.";
  }
  return {};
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
  // The shape is judged from the tree as typed, because the coefficients no longer show it: (x +
  // 1)^2 and x^2 + 2x + 1 expand to the same three. A form with a = 0 is shown expanded too.
  const std::optional<SquareForm> form = square_form(r.tree);
  const bool shape = form && form->a != 0;
  // Indexed by the power of x, so [2] belongs to x².
  const auto& coefficients = r.polynomial().coefficients;
  const MathTokens line = shape ? exact_f_tokens_of(CompletedSquare<Rational>{form->a, form->h, form->k})
                                : expanded_f_tokens(coefficients[2], coefficients[1], coefficients[0]);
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
    // Goes down from x² to match the order a, b, c of the prompts. A lower degree still gives
    // three lines: 2x + 1 becomes "0", "2", "1".
    for (int power = 2; power >= 0; --power) {
      const std::string line = rational_text(r.polynomial().coefficients[static_cast<std::size_t>(power)]);
      // A line of exactly the capacity still fits. A longer one stops the loop and leaves the
      // array half written.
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
    // Assigns rather than appends, which discards any lines already written; the closing brace
    // below serves both cases.
    out = R"({"error":)";
    append_json_string(out, error);
  }
  out += '}';
  return out;
}

}  // namespace cs::web
