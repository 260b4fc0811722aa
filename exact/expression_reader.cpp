#include "exact/expression_reader.hpp"

#include <string>
#include <utility>

#include "exact/typed_symbols.hpp"

namespace cs {
namespace {

constexpr std::size_t no_node = static_cast<std::size_t>(-1);

// An exponent past this many places of ten gives a number past the bounds
// (with the at most max_typed_line_bytes digits of a line), so 10 to it is
// never worked out.
constexpr long max_decimal_place = 8000;
// The exponent of a number stops growing here; past max_decimal_place it
// counts only as large.
constexpr long exponent_cap = 100000;

bool is_letter(const Symbol& s, char lower) {
  return s.kind == SymbolKind::letter && (s.byte == lower || s.byte == lower - 'a' + 'A');
}

// The recursive reading of one line, the text [pos, end) of `line`.
class Reader {
 public:
  Reader(std::string_view line, std::size_t begin, bool decimal_comma)
      : line_(line), pos_(begin), decimal_comma_(decimal_comma) {}

  ExpressionReading read() && {
    const std::size_t root = sum();
    if (root != no_node) {
      skip_blanks();
      if (pos_ != line_.size()) unexpected();
    }
    if (reading_.problem == ReadProblem::none) {
      reading_.tree.root = root;
    } else {
      reading_.tree = {};
    }
    return std::move(reading_);
  }

 private:
  Symbol peek() const { return symbol_at(line_, pos_); }
  Symbol peek_at(std::size_t offset) const { return symbol_at(line_, offset); }

  bool skip_blanks() {
    bool any = false;
    for (Symbol s = peek(); s.kind == SymbolKind::blank; s = peek()) {
      pos_ += s.length;
      any = true;
    }
    return any;
  }

  std::size_t digits_end(std::size_t from) const {
    while (peek_at(from).kind == SymbolKind::digit) ++from;
    return from;
  }

  std::size_t fail(ReadProblem problem, std::size_t offset, char letter = 0) {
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
    if (++depth_ <= max_typed_nesting) return true;
    fail(ReadProblem::beyond_bounds, offset);
    return false;
  }
  void leave() { --depth_; }

  ExpressionNode& node(std::size_t index) { return reading_.tree.nodes[index]; }

  std::size_t add(ExpressionNode n) {
    reading_.tree.nodes.push_back(std::move(n));
    return reading_.tree.nodes.size() - 1;
  }

  // The node `first` as the first operand of a new chain node of `kind`.
  std::size_t chain(NodeKind kind, std::size_t first) {
    ExpressionNode n;
    n.kind = kind;
    n.offset = node(first).offset;
    n.operands.push_back({first, false});
    n.value = node(first).value;
    n.has_x = node(first).has_x;
    return add(std::move(n));
  }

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
      ExpressionNode& n = node(chain_node);
      n.operands.push_back({term, subtracted});
      const RationalPolynomial& v = node(term).value;
      n.value = subtracted ? n.value - v : n.value + v;
      n.has_x = n.has_x || node(term).has_x;
      if (!within_exact_bounds(n.value)) return fail(ReadProblem::beyond_bounds, op);
    }
  }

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
        return fail(blank ? ReadProblem::two_values : ReadProblem::unreadable, pos_);
      } else {
        pos_ = before;
        return chain_node == no_node ? first : chain_node;
      }
      if (factor == no_node) return no_node;
      const RationalPolynomial f = node(factor).value;
      const bool factor_has_x = node(factor).has_x;
      if (chain_node == no_node) chain_node = chain(NodeKind::product, first);
      ExpressionNode& n = node(chain_node);
      if (divides) {
        if (f.degree() > 0) return fail(ReadProblem::not_polynomial, op);
        if (f.coefficients[0] == 0) return fail(ReadProblem::division_by_zero, op);
        n.value = n.value * Rational(1 / f.coefficients[0]);
      } else {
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
      pos_ = after_base;
      return base;
    }
    if (exponent < 0) return no_node;
    const RationalPolynomial b = node(base).value;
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
    const std::size_t end = digits_end(pos_);
    if (begin == end) {
      unexpected();
      return -1;
    }
    long exponent = 0;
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
        return inner;
      }
      default: return unexpected();
    }
  }

  std::size_t number(bool divisor) {
    const std::size_t start = pos_;
    const std::size_t whole_end = digits_end(pos_);
    std::size_t fraction_begin = whole_end;
    std::size_t fraction_end = whole_end;
    bool pointed = false;
    const Symbol after_whole = peek_at(whole_end);
    if (after_whole.kind == SymbolKind::point ||
        (after_whole.kind == SymbolKind::comma && decimal_comma_ && whole_end > start &&
         peek_at(whole_end + 1).kind == SymbolKind::digit)) {
      pointed = true;
      fraction_begin = whole_end + 1;
      fraction_end = digits_end(fraction_begin);
    }
    if (whole_end == start && fraction_end == fraction_begin) {
      return fail(ReadProblem::unreadable, start);  // a point with no digit
    }
    pos_ = fraction_end;

    // The exponent: "e" or "E", a sign, digits; an "e" with no digit after
    // it is a letter of its own.
    long exponent = 0;
    bool has_exponent = false;
    if (is_letter(peek(), 'e')) {
      std::size_t at = pos_ + 1;
      const Symbol sign = peek_at(at);
      const bool negative = sign.kind == SymbolKind::minus;
      if (negative || sign.kind == SymbolKind::plus) at += sign.length;
      if (peek_at(at).kind == SymbolKind::digit) {
        has_exponent = true;
        const std::size_t end = digits_end(at);
        for (std::size_t i = at; i < end && exponent < exponent_cap; ++i) {
          exponent = exponent * 10 + (line_[i] - '0');
        }
        if (negative) exponent = -exponent;
        pos_ = end;
      }
    }

    // The digits from the first that is not 0, and the value
    // digits · 10^(exponent - digits after the point).
    std::string digits;
    for (std::size_t i = start; i < fraction_end; ++i) {
      if (i == whole_end && pointed) continue;
      if (digits.empty() && line_[i] == '0') continue;
      digits += line_[i];
    }
    const long place = exponent - static_cast<long>(fraction_end - fraction_begin);
    Rational value = 0;
    if (!digits.empty()) {
      if (place > max_decimal_place || place < -max_decimal_place) {
        return fail(ReadProblem::beyond_bounds, start);
      }
      const Integer n = integer_of_digits(digits);
      const Integer scale = power_of_ten(static_cast<unsigned>(place < 0 ? -place : place));
      value = place < 0 ? Rational(n, scale) : Rational(n * scale);
      if (!within_exact_bounds(value)) return fail(ReadProblem::beyond_bounds, start);
    }
    std::optional<WrittenDecimal> decimal =
        WrittenDecimal{static_cast<int>(digits.size()), place, !pointed && !has_exponent};
    if (decimal->whole && !divisor) {
      if (const std::optional<Rational> fraction = proper_fraction()) {
        value += *fraction;
        decimal.reset();
      }
    }

    ExpressionNode n;
    n.kind = NodeKind::number;
    n.offset = start;
    n.decimal = decimal;
    n.value = constant_polynomial(value);
    return add(std::move(n));
  }

  // The fraction of a mixed number after its whole part, read when it is
  // one: blanks, digits, "/", digits, the fraction proper, and nothing
  // after it that would make its last number part of something else.
  std::optional<Rational> proper_fraction() {
    const std::size_t save = pos_;
    if (!skip_blanks()) return std::nullopt;
    const std::size_t n_begin = pos_;
    const std::size_t n_end = digits_end(n_begin);
    const Symbol slash = peek_at(n_end);
    if (n_end == n_begin || slash.byte != '/') {
      pos_ = save;
      return std::nullopt;
    }
    const std::size_t d_begin = n_end + 1;
    const std::size_t d_end = digits_end(d_begin);
    const Symbol next = peek_at(d_end);
    const bool continues = next.kind == SymbolKind::point || next.kind == SymbolKind::comma ||
                           next.kind == SymbolKind::caret ||
                           next.kind == SymbolKind::superscript || is_letter(next, 'e') ||
                           (next.byte == '*' && peek_at(d_end + 1).byte == '*');
    if (d_end == d_begin || continues) {
      pos_ = save;
      return std::nullopt;
    }
    const Integer n = integer_of_digits(line_.substr(n_begin, n_end - n_begin));
    const Integer d = integer_of_digits(line_.substr(d_begin, d_end - d_begin));
    if (d == 0 || n >= d) {
      pos_ = save;
      return std::nullopt;
    }
    pos_ = d_end;
    return Rational(n, d);
  }

  std::string_view line_;
  std::size_t pos_;
  bool decimal_comma_;
  int depth_ = 0;
  ExpressionReading reading_;
};

bool blank_at(std::string_view text, std::size_t offset) {
  return symbol_at(text, offset).kind == SymbolKind::blank;
}

// The offset past a leading "f(x) =" or "y =" at `begin`, or `begin`.
std::size_t past_function_name(std::string_view line, std::size_t begin) {
  std::size_t at = begin;
  const auto next = [&](auto matches) {
    while (blank_at(line, at)) at += symbol_at(line, at).length;
    const Symbol s = symbol_at(line, at);
    if (!matches(s)) return false;
    at += s.length;
    return true;
  };
  const auto letter = [](char lower) { return [lower](const Symbol& s) { return is_letter(s, lower); }; };
  const auto kind = [](SymbolKind k) { return [k](const Symbol& s) { return s.kind == k; }; };
  if (next(letter('y')) && next(kind(SymbolKind::equals))) return at;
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

ExpressionReading read_expression(std::string_view text) {
  // The line without the blanks around it.
  std::size_t begin = text.size();
  std::size_t end = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Symbol s = symbol_at(text, at);
    if (s.kind != SymbolKind::blank) {
      if (begin == text.size()) begin = at;
      end = at + s.length;
    }
    at += s.length;
  }
  if (begin >= end) return problem(ReadProblem::empty, 0);
  if (end - begin > max_typed_line_bytes) {
    return problem(ReadProblem::too_long, begin + max_typed_line_bytes);
  }
  const std::string_view line = text.substr(0, end);
  const std::size_t body = past_function_name(line, begin);
  const std::size_t equals = line.find('=', body);
  if (equals != std::string_view::npos) return problem(ReadProblem::equation, equals);
  std::size_t first = body;
  while (first < end && blank_at(line, first)) first += symbol_at(line, first).length;
  if (first == end) return problem(ReadProblem::empty, first);
  const std::string_view rest = line.substr(body);
  const bool one_comma = rest.find(',') != std::string_view::npos &&
                         rest.find(',') == rest.rfind(',');
  return Reader(line, body, one_comma).read();
}

}  // namespace cs
