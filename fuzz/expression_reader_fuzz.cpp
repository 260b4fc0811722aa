// The learner's expression reader, the one-number reader and the judge of
// the completed square on arbitrary bytes. Besides running clean under the
// sanitizers, in bounded time and memory:
//  - a problem's offset lies within the text;
//  - a line read has a tree of at most two nodes a byte, and its polynomial
//    is the value of the tree worked out again node by node, at several
//    points;
//  - blanks put around the line change nothing but the offset, by one;
//  - a text with no "=" is one number exactly when it reads as an
//    expression without x, and then it is that expression's value;
//  - a right completed square is the target polynomial.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exact/completed_form.hpp"
#include "exact/number_answer.hpp"
#include "fuzz_keys.hpp"
#include "unit/support/expression_value.hpp"

namespace {

using cs::fuzz::require;
using cs::ReadProblem;
using cs::Rational;

void check_expression(std::string_view text) {
  const cs::ExpressionReading reading = cs::read_expression(text);
  require(reading.offset <= text.size(), "the offset lies within the text");

  const std::string padded = " " + std::string(text) + "\t";
  const cs::ExpressionReading again = cs::read_expression(padded);
  require(again.problem == reading.problem, "blanks around the line keep its problem");
  if (reading.problem != ReadProblem::none && reading.problem != ReadProblem::empty) {
    require(again.offset == reading.offset + 1, "blanks around the line move the offset by one");
  }

  if (reading.problem != ReadProblem::none) return;
  require(reading.tree.nodes.size() <= 2 * text.size(), "at most two nodes a byte");
  require(again.polynomial() == reading.polynomial(), "blanks around the line keep its value");
  for (const Rational& x : {Rational(0), Rational(1), Rational(-2), Rational(1, 3)}) {
    require(reading.polynomial().at(x) == cs::testing::value_of_tree(reading.tree, x),
            "the polynomial is the tree's value");
  }
}

void check_number(std::string_view text) {
  if (text.find('=') != std::string_view::npos) return;
  const cs::NumberAnswer number = cs::read_number_answer(text);
  require(number.offset <= text.size(), "the number's offset lies within the text");
  const cs::ExpressionReading reading = cs::read_expression(text);
  if (reading.problem != ReadProblem::none) {
    require(number.problem != ReadProblem::none, "no expression is no number");
    return;
  }
  const bool constant = !reading.tree.top().has_x;
  require((number.problem == ReadProblem::none) == constant,
          "one number exactly when the expression has no x");
  if (constant) {
    require(number.value == reading.polynomial().coefficients[0], "the number is its value");
  }
}

void check_judge(std::string_view text) {
  // 2x² + 4x + 5 = 2(x + 1)² + 3.
  const cs::FormJudgement j = cs::judge_completed_form(2, 4, 5, text);
  require(j.offset <= text.size(), "the judgement's offset lies within the text");
  if (j.verdict != cs::FormVerdict::right) return;
  const cs::ExpressionReading reading = cs::read_expression(text);
  require(reading.polynomial().coefficients[2] == 2 && reading.polynomial().coefficients[1] == 4 &&
              reading.polynomial().coefficients[0] == 5 && reading.polynomial().degree() == 2,
          "a right answer is f");
  require(j.written && *j.written == j.target, "a right answer has f's a, h and k");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_expression(text);
  check_number(text);
  check_judge(text);
  return 0;
}
