/*
 * Works out the exact value of an expression tree at a given x by recursion from the root: each
 * node gets the values of its operands and combines them in rational arithmetic, so nothing is
 * rounded.
 */
#include "unit/support/expression_value.hpp"

namespace cs::testing {
namespace {

Rational value_of(const ExpressionTree& tree, std::size_t index, const Rational& x) {
  const ExpressionNode& n = tree.at(index);
  switch (n.kind) {
    case NodeKind::number: return n.value.coefficients[0];
    case NodeKind::x: return x;
    case NodeKind::negation: return -value_of(tree, n.operands.front().node, x);
    case NodeKind::sum: {
      Rational sum = 0;
      for (const Operand& o : n.operands) {
        const Rational v = value_of(tree, o.node, x);
        if (o.inverse) sum -= v; else sum += v;
      }
      return sum;
    }
    case NodeKind::product: {
      Rational product = 1;
      for (const Operand& o : n.operands) {
        const Rational v = value_of(tree, o.node, x);
        // The inverse flag means division here and subtraction in a sum; a divisor must not be
        // zero at this x.
        if (o.inverse) product /= v; else product *= v;
      }
      return product;
    }
    case NodeKind::power: {
      const Rational base = value_of(tree, n.operands.front().node, x);
      // Starting from 1 makes exponent 0 give 1 for whatever base.
      Rational power = 1;
      for (int i = 0; i < n.exponent; ++i) power *= base;
      return power;
    }
  }
  return 0;
}

}  // namespace

Rational value_of_tree(const ExpressionTree& tree, const Rational& x) {
  return value_of(tree, tree.root, x);
}

}  // namespace cs::testing
