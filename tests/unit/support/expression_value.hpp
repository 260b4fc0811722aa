// A second evaluation of a read expression, from its tree alone: the
// value at x of every node worked out again from its operands, for tests
// that check the reader's polynomial by substitution.
#pragma once

#include "exact/expression_reader.hpp"

namespace cs::testing {

// The value at x of the tree's top node.
Rational value_of_tree(const ExpressionTree& tree, const Rational& x);

}  // namespace cs::testing
