/*
 * Turns a typed answer into one exact number or a reason for refusal. An equals sign is looked for
 * first, then read_expression does the reading and its offset and letter are passed on. An x is
 * refused even where it cancels, as in x - x.
 */
#include "exact/number_answer.hpp"

namespace cs {

NumberAnswer read_number_answer(std::string_view text) {
  NumberAnswer answer;
  // An "=" makes an equation, even where the expression reader would take
  // "y =" for the name of a function.
  if (const std::size_t equals = text.find('='); equals != std::string_view::npos) {
    answer.problem = ReadProblem::equation;
    answer.offset = equals;
    return answer;
  }
  const ExpressionReading reading = read_expression(text);
  answer.problem = reading.problem == ReadProblem::other_variable ? ReadProblem::variable
                                                                    : reading.problem;
  answer.offset = reading.offset;
  answer.letter = reading.letter;
  if (reading.problem != ReadProblem::none) return answer;

  const ExpressionTree& tree = reading.tree;
  if (tree.top().has_x) {
    answer.problem = ReadProblem::variable;
    answer.letter = 'x';
    // The end of the text lies past every node, so the leftmost x wins.
    answer.offset = text.size();
    for (const ExpressionNode& n : tree.nodes) {
      if (n.kind == NodeKind::x && n.offset < answer.offset) answer.offset = n.offset;
    }
    return answer;
  }
  answer.value = reading.polynomial().coefficients[0];
  // "-(2.50)" passes its negation to reach the number, while "3÷2" stops at a product and gets no
  // decimal.
  const ExpressionNode* n = &tree.top();
  while (n->kind == NodeKind::negation) n = &tree.at(n->operands.front().node);
  if (n->kind == NodeKind::number) answer.decimal = n->decimal;
  return answer;
}

}  // namespace cs
