// The judge of a completed square the learner writes for f(x) = ax² + bx + c.
//
// The answer is right when it is equivalent to f (the same polynomial,
// exactly) and has the shape of a completed square a(x + h)² + k:
//
//   The expression is a sum of terms: the operands of its sums, taken
//   through parentheses and signs (a - (b + c) has the terms a, -b and -c).
//   Exactly one term holds x, and it is a product of factors, taken through
//   parentheses and signs, of which exactly one holds x: a square, (L)²,
//   (L)^2 or (L)**2, of an L whose value is linear, mx + n with m ≠ 0. Every
//   other factor (multiplied or divided) and every other term holds no x.
//
// So terms come in any order (k + a(x + h)², 3 - 4(x - 1)²), the constant
// factors anywhere and in any number ((x + h)²·a, 2·3(x + 1)², 1/2(x - 3)²,
// (x - 3)²/2, -(x + 1)²), k may be left out or written as several numbers,
// h may be 0 ((x)², x²), and the linear part in any form ((h - x)²,
// (3x - 3)² for 9(x - 1)², (x + 1 + 2)²). The learner's a is the product of
// the constant factors times m², h is n/m, k the sum of the constant terms.
// Not the shape: a product (x + h)(x + h) (a teacher wants the square
// written), a power of the square ((x + h)²)^1, an expanded or partly
// expanded form (x² + 2x + 1, 2((x + 1)² + 3)), two squares, an x-term
// written as 0x.
#pragma once

#include <optional>
#include <string_view>

#include "exact/expression_reader.hpp"

namespace cs {

// a(x + h)² + k.
struct SquareForm {
  Rational a, h, k;
  friend bool operator==(const SquareForm&, const SquareForm&) = default;
};

// The shape of a read expression, as defined above; none when it has
// another.
std::optional<SquareForm> square_form(const ExpressionTree& tree);

enum class FormVerdict {
  right,               // equivalent to f and in the shape
  not_equivalent,      // read, but not f
  not_completed_form,  // f, but not in the shape (expanded, for instance)
  not_an_expression,   // two values, an equation, a division by 0 or by x
  other_variable,      // a letter other than x
  unreadable,          // reading stopped (or a bound was passed) at the offset
  no_answer,           // nothing but blanks
};

struct FormJudgement {
  FormVerdict verdict = FormVerdict::no_answer;
  // The reading's own problem, where, and the letter (other_variable).
  ReadProblem problem = ReadProblem::none;
  std::size_t offset = 0;
  char letter = 0;
  // f as a completed square; with a = 0 (no square to complete) 0(x + 0)² + c.
  SquareForm target;
  // The learner's a, h, k, wherever the answer has the shape (right, and
  // not_equivalent in the shape), and which of them differ from f's.
  std::optional<SquareForm> written;
  bool a_differs = false, h_differs = false, k_differs = false;
};

// The learner's text judged against f(x) = ax² + bx + c. With a = 0 no
// answer is right (an answer equivalent to f is not_completed_form).
FormJudgement judge_completed_form(const Rational& a, const Rational& b, const Rational& c,
                                   std::string_view text);

}  // namespace cs
