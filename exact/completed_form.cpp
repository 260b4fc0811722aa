/*
 * Judges a typed expression against a quadratic by reading it into a tree, comparing its
 * polynomial exactly, and separately testing the tree for a single square. The shape test flattens
 * the tree into signed terms, then reduces the one term with x to a rational coefficient and the
 * linear base of its square. Shape and equivalence are worked out independently, so an answer of
 * the right shape with wrong numbers still shows which of them differ.
 */
#include "exact/completed_form.hpp"

#include <vector>

namespace cs {
namespace {

struct SignedNode {
  std::size_t node;
  bool negative;
};

// The terms of a sum, through parentheses and signs.
void collect_terms(const ExpressionTree& tree, std::size_t index, bool negative,
                   std::vector<SignedNode>& terms) {
  const ExpressionNode& n = tree.at(index);
  if (n.kind == NodeKind::sum) {
    // Two minus signs cancel: in a - (b - c) the bracket is passed down as negative and c is
    // itself inverse, so true != true collects it as +c.
    for (const Operand& o : n.operands) collect_terms(tree, o.node, negative != o.inverse, terms);
  } else if (n.kind == NodeKind::negation) {
    collect_terms(tree, n.operands.front().node, !negative, terms);
  } else {
    terms.push_back({index, negative});
  }
}

// The square term: `coefficient` times the product of the constant
// factors, and the one square of a linear part; false where the term has
// another shape.
bool collect_factors(const ExpressionTree& tree, std::size_t index, Rational& coefficient,
                     const ExpressionNode*& square) {
  const ExpressionNode& n = tree.at(index);
  if (!n.has_x) {
    // Without x the subtree's whole value is its constant coefficient, so a nested sum or power
    // inside it needs no further look.
    coefficient *= n.value.coefficients[0];
    return true;
  }
  switch (n.kind) {
    case NodeKind::negation:
      coefficient = -coefficient;
      return collect_factors(tree, n.operands.front().node, coefficient, square);
    case NodeKind::product:
      for (const Operand& o : n.operands) {
        const ExpressionNode& factor = tree.at(o.node);
        if (!o.inverse) {
          if (!collect_factors(tree, o.node, coefficient, square)) return false;
        } else if (factor.has_x) {
          return false;
        } else {
          // The reader has already refused a divisor of value 0, so this division is defined.
          coefficient /= factor.value.coefficients[0];
        }
      }
      return true;
    case NodeKind::power: {
      const ExpressionNode& base = tree.at(n.operands.front().node);
      // A second square in the same product ends the match. The degree is that of the worked-out
      // value: (x + x + 1)² passes as linear, (x - x + 1)² does not.
      if (square != nullptr || n.exponent != 2 || base.value.degree() != 1) return false;
      square = &base;
      return true;
    }
    default: return false;
  }
}

FormVerdict verdict_of(ReadProblem problem) {
  switch (problem) {
    case ReadProblem::empty: return FormVerdict::no_answer;
    case ReadProblem::two_values:
    case ReadProblem::equation:
    case ReadProblem::division_by_zero:
    case ReadProblem::not_polynomial: return FormVerdict::not_an_expression;
    case ReadProblem::variable:
    case ReadProblem::other_variable: return FormVerdict::other_variable;
    case ReadProblem::none:
    case ReadProblem::too_long:
    case ReadProblem::unreadable:
    case ReadProblem::beyond_bounds: break;
  }
  return FormVerdict::unreadable;
}

}  // namespace

std::optional<SquareForm> square_form(const ExpressionTree& tree) {
  std::vector<SignedNode> terms;
  collect_terms(tree, tree.root, false, terms);
  SquareForm form{0, 0, 0};
  bool have_square = false;
  for (const SignedNode& term : terms) {
    const ExpressionNode& n = tree.at(term.node);
    if (!n.has_x) {
      form.k += term.negative ? Rational(-n.value.coefficients[0]) : n.value.coefficients[0];
      continue;
    }
    if (have_square) return std::nullopt;
    Rational coefficient = term.negative ? -1 : 1;
    const ExpressionNode* square = nullptr;
    if (!collect_factors(tree, term.node, coefficient, square) || square == nullptr) {
      return std::nullopt;
    }
    // coefficient · (mx + n)² = coefficient·m² · (x + n/m)².
    const Rational& m = square->value.coefficients[1];
    // The base has degree 1, so m is not 0. For -2(3x + 6)² the coefficient is -2, m is 3 and n is
    // 6, which gives a = -18 and h = 2.
    form.a = coefficient * m * m;
    form.h = square->value.coefficients[0] / m;
    have_square = true;
  }
  if (!have_square) return std::nullopt;
  return form;
}

FormJudgement judge_completed_form(const Rational& a, const Rational& b, const Rational& c,
                                   std::string_view text) {
  FormJudgement judgement;
  // For a = 2, b = 8, c = 3 this gives h = 8/4 = 2 and k = 3 - 64/8 = -5. The case a = 0 is split
  // off because both formulas divide by a.
  judgement.target = a == 0 ? SquareForm{0, 0, c}
                            : SquareForm{a, b / (2 * a), c - b * b / (4 * a)};
  const ExpressionReading reading = read_expression(text);
  judgement.problem = reading.problem;
  judgement.offset = reading.offset;
  judgement.letter = reading.letter;
  if (reading.problem != ReadProblem::none) {
    judgement.verdict = verdict_of(reading.problem);
    return judgement;
  }
  RationalPolynomial f;
  f.coefficients[0] = c;
  f.coefficients[1] = b;
  f.coefficients[2] = a;
  const bool equivalent = reading.polynomial() == f;
  judgement.written = square_form(reading.tree);
  if (judgement.written) {
    judgement.a_differs = judgement.written->a != judgement.target.a;
    judgement.h_differs = judgement.written->h != judgement.target.h;
    judgement.k_differs = judgement.written->k != judgement.target.k;
  }
  if (!equivalent) {
    judgement.verdict = FormVerdict::not_equivalent;
  } else if (judgement.written && a != 0) {
    judgement.verdict = FormVerdict::right;
  } else {
    // With a = 0 this branch also takes 0(x + 1)² + 5 for f = 5, which has the shape and equals f.
    judgement.verdict = FormVerdict::not_completed_form;
  }
  return judgement;
}

}  // namespace cs
