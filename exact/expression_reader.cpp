/*
 * Turns one typed line into a tree of nodes, working out each node's polynomial value as it is
 * built. The entry function trims blanks, drops a leading function name and refuses an equation;
 * then a recursive descent runs from sums through products, signs and powers down to atoms, and
 * back to sums inside parentheses. All levels share one position, one nesting depth and one
 * growing list of nodes, and refer to nodes by index. The first problem ends the reading: it is
 * recorded once with its offset, and every level above returns at once.
 */
#include "exact/expression_reader.hpp"

#include <utility>

#include "exact/typed_number.hpp"
#include "exact/typed_symbols.hpp"

namespace cs {
namespace {

// The largest index, which no node reaches. It is returned only after fail has recorded a problem,
// so a caller can pass it up without recording one itself.
constexpr std::size_t no_node = static_cast<std::size_t>(-1);

// The recursive reading of one line, the text [pos, end) of `line`.
class Reader {
 public:
  // The line keeps its beginning, even though reading starts at `begin`, so every position is also
  // an offset into the text as typed.
  Reader(std::string_view line, std::size_t begin, bool decimal_comma)
      : line_(line), pos_(begin), decimal_comma_(decimal_comma) {}

  // Moves the result out, so a Reader serves for one reading. Text left after a complete sum is a
  // problem too: in "x)" the sum ends before the parenthesis, which is then reported.
  ExpressionReading read() && {
    const std::size_t root = sum();
    if (root != no_node) {
      skip_blanks();
      if (pos_ != line_.size()) unexpected();
    }
    if (reading_.problem == ReadProblem::none) {
      reading_.tree.root = root;
    } else {
      // Nodes built before the problem are dropped, so a failed reading carries no half-finished
      // tree.
      reading_.tree = {};
    }
    return std::move(reading_);
  }

 private:
  Symbol peek() const { return symbol_at(line_, pos_); }
  Symbol peek_at(std::size_t offset) const { return symbol_at(line_, offset); }

  bool skip_blanks() {
    const std::size_t end = blanks_end(line_, pos_);
    const bool any = end != pos_;
    pos_ = end;
    return any;
  }

  std::size_t fail(ReadProblem problem, std::size_t offset, char letter = 0) {
    // The first problem stays; a later call cannot replace it or its offset.
    if (reading_.problem == ReadProblem::none) {
      reading_.problem = problem;
      reading_.offset = offset;
      reading_.letter = letter;
    }
    return no_node;
  }

  // A symbol that cannot stand where it is.
  std::size_t unexpected() {
    const Symbol s = peek();
    if (s.kind == SymbolKind::comma) return fail(ReadProblem::two_values, pos_);
    return fail(ReadProblem::unreadable, pos_);
  }

  // One more level of nesting, opened by the symbol at `offset`.
  bool enter(std::size_t offset) {
    // Signs and parentheses both count as levels, which bounds the recursion. Failure paths may
    // leave the depth raised; that does no harm, since the reading ends there.
    if (++depth_ <= max_typed_nesting) return true;
    fail(ReadProblem::beyond_bounds, offset);
    return false;
  }
  void leave() { --depth_; }

  // The reference lasts until the next add, which may move the whole list; indexes stay valid.
  ExpressionNode& node(std::size_t index) { return reading_.tree.nodes[index]; }

  std::size_t add(ExpressionNode n) {
    reading_.tree.nodes.push_back(std::move(n));
    return reading_.tree.nodes.size() - 1;
  }

  // The node `first` as the first operand of a new chain node of `kind`.
  std::size_t chain(NodeKind kind, std::size_t first) {
    // Chain nodes are made when a second operand turns up, so a lone term or factor gets no
    // wrapper. The new node starts with the first operand's value, and the caller's loop folds in
    // the rest.
    ExpressionNode n;
    n.kind = kind;
    n.offset = node(first).offset;
    n.operands.push_back({first, false});
    n.value = node(first).value;
    n.has_x = node(first).has_x;
    return add(std::move(n));
  }

  // Gathers a run of terms into one flat node: "1 - x + 2" has the operands 1, x (inverse) and 2,
  // while its value goes from 1 to 1 - x to 3 - x.
  std::size_t sum() {
    const std::size_t first = product();
    if (first == no_node) return no_node;
    std::size_t chain_node = no_node;
    for (;;) {
      const std::size_t before = pos_;
      skip_blanks();
      const Symbol s = peek();
      if (s.kind != SymbolKind::plus && s.kind != SymbolKind::minus) {
        pos_ = before;
        return chain_node == no_node ? first : chain_node;
      }
      const std::size_t op = pos_;
      pos_ += s.length;
      const std::size_t term = product();
      if (term == no_node) return no_node;
      if (chain_node == no_node) chain_node = chain(NodeKind::sum, first);
      const bool subtracted = s.kind == SymbolKind::minus;
      // Taken after product and chain have run, because both append nodes and could leave an
      // earlier reference dangling.
      ExpressionNode& n = node(chain_node);
      n.operands.push_back({term, subtracted});
      const RationalPolynomial& v = node(term).value;
      n.value = subtracted ? n.value - v : n.value + v;
      n.has_x = n.has_x || node(term).has_x;
      if (!within_exact_bounds(n.value)) return fail(ReadProblem::beyond_bounds, op);
    }
  }

  // Works strictly from left to right, with the implicit product ranking like the written one:
  // 6/2x is (6/2)·x = 3x, not 6/(2x).
  std::size_t product() {
    const std::size_t first = signed_factor(false);
    if (first == no_node) return no_node;
    std::size_t chain_node = no_node;
    for (;;) {
      const std::size_t before = pos_;
      const bool blank = skip_blanks();
      const Symbol s = peek();
      const std::size_t op = pos_;
      bool divides = false;
      std::size_t factor = no_node;
      if (s.kind == SymbolKind::times) {
        // "**" after a power: a second power.
        if (s.byte == '*' && peek_at(pos_ + 1).byte == '*') return fail(ReadProblem::unreadable, op);
        pos_ += s.length;
        factor = signed_factor(false);
      } else if (s.kind == SymbolKind::divide) {
        pos_ += s.length;
        factor = signed_factor(true);
        divides = true;
      } else if (s.kind == SymbolKind::letter || s.kind == SymbolKind::open) {
        factor = power(false);  // the implicit product
      } else if (s.kind == SymbolKind::digit || s.kind == SymbolKind::point) {
        // A number cannot follow a factor directly. The blank decides the problem: "(x) 2" is two
        // values, "(x)2" is unreadable.
        return fail(blank ? ReadProblem::two_values : ReadProblem::unreadable, pos_);
      } else {
        pos_ = before;
        return chain_node == no_node ? first : chain_node;
      }
      if (factor == no_node) return no_node;
      // Copied, not referenced, because chain below may move the list of nodes.
      const RationalPolynomial f = node(factor).value;
      const bool factor_has_x = node(factor).has_x;
      if (chain_node == no_node) chain_node = chain(NodeKind::product, first);
      ExpressionNode& n = node(chain_node);
      if (divides) {
        // The test is on the value, not on whether x was written: a division by (x - x + 2) is
        // read as one by 2, though square_form later refuses it as a factor.
        if (f.degree() > 0) return fail(ReadProblem::not_polynomial, op);
        if (f.coefficients[0] == 0) return fail(ReadProblem::division_by_zero, op);
        n.value = n.value * Rational(1 / f.coefficients[0]);
      } else {
        // Degrees add in a product, so the limit is checked before multiplying.
        if (n.value.degree() + f.degree() > max_polynomial_degree) {
          return fail(ReadProblem::beyond_bounds, op);
        }
        n.value = n.value * f;
      }
      n.operands.push_back({factor, divides});
      n.has_x = n.has_x || factor_has_x;
      if (!within_exact_bounds(n.value)) return fail(ReadProblem::beyond_bounds, op);
    }
  }

  // Signs bind more loosely than powers, so -x² is the negation of x². A plus leaves no node. The
  // divisor flag passes through signs down to number, but not into parentheses, where sum starts
  // afresh.
  std::size_t signed_factor(bool divisor) {
    skip_blanks();
    const Symbol s = peek();
    if (s.kind != SymbolKind::plus && s.kind != SymbolKind::minus) return power(divisor);
    const std::size_t offset = pos_;
    pos_ += s.length;
    if (!enter(offset)) return no_node;
    const std::size_t operand = signed_factor(divisor);
    leave();
    if (operand == no_node || s.kind == SymbolKind::plus) return operand;
    ExpressionNode n;
    n.kind = NodeKind::negation;
    n.offset = offset;
    n.operands.push_back({operand, false});
    n.value = -node(operand).value;
    n.has_x = node(operand).has_x;
    return add(std::move(n));
  }

  // Takes at most one exponent. In "x^2^3" the second caret is left over, no level above accepts
  // it, and it ends up as unreadable.
  std::size_t power(bool divisor) {
    const std::size_t base = atom(divisor);
    if (base == no_node) return no_node;
    const std::size_t after_base = pos_;
    skip_blanks();
    const Symbol s = peek();
    const std::size_t op = pos_;
    int exponent = 0;
    if (s.kind == SymbolKind::caret) {
      pos_ += s.length;
      exponent = read_exponent();
    } else if (s.byte == '*' && peek_at(pos_ + 1).byte == '*') {
      pos_ += 2;
      exponent = read_exponent();
    } else if (s.kind == SymbolKind::superscript) {
      pos_ += s.length;
      exponent = s.power;
    } else {
      // Gives the blanks back, since product must see them to tell two values from an unreadable
      // text.
      pos_ = after_base;
      return base;
    }
    if (exponent < 0) return no_node;
    const RationalPolynomial b = node(base).value;
    // A constant base has degree 0 and passes here for any exponent; the bounds check in the loop
    // limits its growth instead.
    if (b.degree() * exponent > max_polynomial_degree) return fail(ReadProblem::beyond_bounds, op);
    RationalPolynomial value = constant_polynomial(1);
    for (int i = 0; i < exponent; ++i) {
      value = value * b;
      if (!within_exact_bounds(value)) return fail(ReadProblem::beyond_bounds, op);
    }
    ExpressionNode n;
    n.kind = NodeKind::power;
    n.offset = node(base).offset;
    n.operands.push_back({base, false});
    n.exponent = exponent;
    n.value = std::move(value);
    // Kept even for exponent 0: x^0 has the value 1 but still counts as holding x, so square_form
    // does not take it for a constant.
    n.has_x = node(base).has_x;
    return add(std::move(n));
  }

  // The digits of a power, perhaps in parentheses; -1 when there are none
  // or they pass max_typed_power.
  int read_exponent() {
    skip_blanks();
    const bool enclosed = peek().kind == SymbolKind::open;
    if (enclosed) {
      ++pos_;
      skip_blanks();
    }
    const std::size_t begin = pos_;
    const std::size_t end = digits_end(line_, pos_);
    // Signs are not digits, so x^-1 stops here as unreadable at the minus.
    if (begin == end) {
      unexpected();
      return -1;
    }
    long exponent = 0;
    // Stops as soon as the limit is passed, so a long run of digits cannot overflow the exponent.
    for (std::size_t i = begin; i < end && exponent <= max_typed_power; ++i) {
      exponent = exponent * 10 + (line_[i] - '0');
    }
    if (exponent > max_typed_power) {
      fail(ReadProblem::beyond_bounds, begin);
      return -1;
    }
    pos_ = end;
    if (enclosed) {
      skip_blanks();
      if (peek().kind != SymbolKind::close) {
        unexpected();
        return -1;
      }
      ++pos_;
    }
    return static_cast<int>(exponent);
  }

  std::size_t atom(bool divisor) {
    skip_blanks();
    const Symbol s = peek();
    switch (s.kind) {
      case SymbolKind::digit:
      case SymbolKind::point: return number(divisor);
      case SymbolKind::letter: {
        if (!is_letter(s, 'x')) return fail(ReadProblem::other_variable, pos_, s.byte);
        ExpressionNode n;
        n.kind = NodeKind::x;
        n.offset = pos_;
        n.value = polynomial_x();
        n.has_x = true;
        pos_ += s.length;
        return add(std::move(n));
      }
      case SymbolKind::open: {
        if (!enter(pos_)) return no_node;
        ++pos_;
        const std::size_t inner = sum();
        if (inner == no_node) return no_node;
        skip_blanks();
        if (peek().kind != SymbolKind::close) return unexpected();
        ++pos_;
        leave();
        // Parentheses leave no node of their own: the base of ((x + 1))² is the sum itself, and
        // its offset is that of the inner text.
        return inner;
      }
      default: return unexpected();
    }
  }

  std::size_t number(bool divisor) {
    const std::size_t start = pos_;
    // The last argument is false for a number read as a divisor.
    const TypedNumber number = read_typed_number(line_, start, decimal_comma_, !divisor);
    switch (number.fault) {
      case TypedNumberFault::no_digit: return fail(ReadProblem::unreadable, start);
      case TypedNumberFault::beyond_bounds: return fail(ReadProblem::beyond_bounds, start);
      case TypedNumberFault::none: break;
    }
    pos_ = number.end;
    ExpressionNode n;
    n.kind = NodeKind::number;
    n.offset = start;
    n.decimal = number.decimal;
    n.value = constant_polynomial(number.value);
    return add(std::move(n));
  }

  std::string_view line_;
  std::size_t pos_;
  bool decimal_comma_;
  int depth_ = 0;
  ExpressionReading reading_;
};

// The offset past a leading "f(x) =" or "y =" at `begin`, or `begin`.
std::size_t past_function_name(std::string_view line, std::size_t begin) {
  std::size_t at = begin;
  const auto next = [&](auto matches) {
    at = blanks_end(line, at);
    const Symbol s = symbol_at(line, at);
    if (!matches(s)) return false;
    at += s.length;
    return true;
  };
  const auto letter = [](char lower) { return [lower](const Symbol& s) { return is_letter(s, lower); }; };
  const auto kind = [](SymbolKind k) { return [k](const Symbol& s) { return s.kind == k; }; };
  if (next(letter('y')) && next(kind(SymbolKind::equals))) return at;
  // The failed first try may have moved past a y, so the second starts over. A partial match
  // counts for nothing: "y + 1" is read from its y, which is then reported as another variable.
  at = begin;
  if (next(letter('f')) && next(kind(SymbolKind::open)) && next(letter('x')) &&
      next(kind(SymbolKind::close)) && next(kind(SymbolKind::equals))) {
    return at;
  }
  return begin;
}

ExpressionReading problem(ReadProblem p, std::size_t offset) {
  ExpressionReading reading;
  reading.problem = p;
  reading.offset = offset;
  return reading;
}

}  // namespace

// The steps depend on their order: the function name goes first, so that its own equals sign is
// not taken for an equation, and the length is checked before any parsing.
ExpressionReading read_expression(std::string_view text) {
  // The line without the blanks around it.
  std::size_t begin = text.size();
  std::size_t end = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Symbol s = symbol_at(text, at);
    if (s.kind != SymbolKind::blank) {
      // The text's size stands for "not found yet". If all is blank, begin stays there and end
      // stays 0, which the test after the loop reports as empty.
      if (begin == text.size()) begin = at;
      end = at + s.length;
    }
    at += s.length;
  }
  if (begin >= end) return problem(ReadProblem::empty, 0);
  if (end - begin > max_typed_line_bytes) {
    return problem(ReadProblem::too_long, begin + max_typed_line_bytes);
  }
  // Cuts the end but not the front, which keeps offsets those of the original text.
  const std::string_view line = text.substr(0, end);
  const std::size_t body = past_function_name(line, begin);
  // Any equals sign past the name is refused: "y = x = 1" is reported at the second one.
  const std::size_t equals = line.find('=', body);
  if (equals != std::string_view::npos) return problem(ReadProblem::equation, equals);
  if (blanks_end(line, body) == end) return problem(ReadProblem::empty, end);
  const std::string_view rest = line.substr(body);
  // A comma may serve as a decimal sign when it is the sole one in the expression; with two or
  // more, none does.
  const bool one_comma = rest.find(',') != std::string_view::npos &&
                         rest.find(',') == rest.rfind(',');
  return Reader(line, body, one_comma).read();
}

}  // namespace cs
