// A learner's f(x) read as typed: the exact polynomial it stands for and
// the tree of its text, which tells how it was written (a completed square
// or an expanded form).
//
// The symbols are those of typed_symbols.hpp (code page 437 or UTF-8).
// Blanks may stand between any two symbols and around the whole line; they
// matter only where said below. The line is
//
//   line    = [ "f(x)" "=" | "y" "=" ] sum       (f, x and y in either case)
//   sum     = product { ("+" | "-") product }
//   product = signed { ("*" | "×" | "·") signed | ("/" | "÷") signed
//                    | implicit }
//   signed  = { "+" | "-" } power
//   power   = atom [ ("^" | "**") exponent | "²" | "³" ]
//   atom    = number | "x" | "X" | "(" sum ")"
//   implicit = a power that begins with x, X or "(", directly after a factor
//              (another letter there is other_variable)
//   exponent = digits | "(" digits ")"         (0 to max_typed_power)
//
// So the implicit product binds as tightly as "*" and "/", and a product is
// read from left to right: 1/2(x - 3)^2 is (1/2)(x - 3)², as the tutor
// prints it, 1/2x is x/2, and 6/2(1 + 2) is 9. A power binds tighter than a
// sign: -x^2 is -(x²), and -3^2 is -9.
//
// A number is written
//   digits [ "." [digits] ] [e] | "." digits [e]   e = ("e" | "E") [sign] digits
//   digits "," digits [e]    a decimal comma, only where the line holds no
//                            other comma: "1,5" is 3/2, "1,5,2" two values
//                            (and "1,500" is 3/2: digits are never grouped)
//   digits blanks digits "/" digits
//                            a mixed number: the fraction proper (numerator
//                            below denominator) and written without blanks,
//                            not followed by a point, comma, exponent or
//                            power, and the whole not a divisor: "-1 1/4" is
//                            -5/4, "1/2 1/2" two values
// A number written directly after a factor ("2 3", "(x+1) 2") is a second
// value; a comma anywhere else separates two values.
//
// Every line gets a defined reading at a cost linear in its length: lines
// past max_typed_line_bytes (blanks around them aside) are refused before
// they are read, nesting (parentheses and signs) stops at
// max_typed_nesting, powers at max_typed_power, the degree at
// max_polynomial_degree, and every number and coefficient at the bounds of
// the exact view.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "exact/rational.hpp"
#include "exact/rational_polynomial.hpp"
#include "exact/typed_number.hpp"

namespace cs {

inline constexpr std::size_t max_typed_line_bytes = 1024;
inline constexpr int max_typed_nesting = 64;
inline constexpr int max_typed_power = 9;

// Why a line gives no expression (or no number).
enum class ReadProblem {
  none,
  empty,             // nothing but blanks
  too_long,          // more than max_typed_line_bytes
  unreadable,        // no rule takes the symbol at `offset`, or the line ends early
  two_values,        // a second value with no operation joining it, at `offset`
  equation,          // an "=" at `offset` (past a leading "f(x) =" or "y =")
  variable,          // a letter where a number is wanted: `letter` at `offset`
  other_variable,    // a letter other than x: `letter` at `offset`
  division_by_zero,  // the "/" or "÷" at `offset` divides by 0
  not_polynomial,    // the "/" or "÷" at `offset` divides by an expression in x
  beyond_bounds,     // past a bound on nesting, power, degree or size, at `offset`
};

enum class NodeKind { number, x, negation, sum, product, power };

// An operand of a node: a term of a sum (subtracted when `inverse`), a
// factor of a product (a divisor when `inverse`), the one operand of a
// negation or a power.
struct Operand {
  std::size_t node = 0;
  bool inverse = false;
};

// A node of the tree. Parentheses and a "+" sign leave no node of their
// own; the operands of a chain a + b - c (or a·b/c d) are one node's.
struct ExpressionNode {
  NodeKind kind = NodeKind::number;
  std::size_t offset = 0;  // where its text begins
  std::vector<Operand> operands;
  int exponent = 0;                       // a power's
  std::optional<WrittenDecimal> decimal;  // a number's, written in the decimal form
  RationalPolynomial value;               // the node's value in x
  bool has_x = false;                     // whether x is written in it
};

struct ExpressionTree {
  std::vector<ExpressionNode> nodes;
  std::size_t root = 0;
  const ExpressionNode& at(std::size_t node) const { return nodes[node]; }
  const ExpressionNode& top() const { return nodes[root]; }
};

struct ExpressionReading {
  ReadProblem problem = ReadProblem::none;
  std::size_t offset = 0;  // a byte offset into the text as given
  char letter = 0;
  ExpressionTree tree;     // when problem is none

  const RationalPolynomial& polynomial() const { return tree.top().value; }
};

ExpressionReading read_expression(std::string_view text);

}  // namespace cs
