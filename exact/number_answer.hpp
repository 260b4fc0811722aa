// A typed answer that should be one number: its exact value, read as a
// teacher reads it.
//
// The answer is read as an expression (expression_reader.hpp) with no x and
// no "=" in it: integers, decimals with a point or a decimal comma ("1,5"),
// exponents ("1e3", "1.5E-2"), n/d in any terms, mixed numbers ("1 1/2",
// "-1 1/4"), "÷", a leading "+", signs and parentheses ("-(-3)"), the
// minus U+2212, and any arithmetic of numbers ("3÷2", "2·3"). Blanks
// around it change nothing.
#pragma once

#include <optional>
#include <string_view>

#include "exact/expression_reader.hpp"

namespace cs {

struct NumberAnswer {
  // none, or why the text is not one number: empty, too_long, unreadable
  // (at `offset`), two_values ("1, 5", "1,5,2", "2 3"), equation, variable
  // (any letter, x too: `letter`), division_by_zero, not_polynomial (a
  // division by x) or beyond_bounds.
  ReadProblem problem = ReadProblem::none;
  std::size_t offset = 0;
  char letter = 0;
  Rational value;
  // For a plain decimal, one number in the decimal form with only signs
  // and parentheses around it ("-1.67", "(2.50)", "3"): how it was written.
  std::optional<WrittenDecimal> decimal;
};

NumberAnswer read_number_answer(std::string_view text);

}  // namespace cs
