/*
 * Writes numbers and surds into a line's token text, and reads such a text back into a tree by
 * recursive descent. The reader holds one position that moves forward: it splits the line at gaps,
 * each part at relations, each side at signs and each term into factors, and a parenthesis starts
 * again at the relations. A level that finds one unsigned operand hands it up in its own place.
 * The nodes view the token text, which must stay alive and unchanged as long as the tree is used.
 */
#include "tutor/math_tree.hpp"

#include <cstddef>
#include <utility>

namespace cs {
namespace math_text {
namespace {

MathNode node(MathKind kind, std::vector<MathNode> operands = {}) {
  MathNode n;
  n.kind = kind;
  n.operands = std::move(operands);
  return n;
}

MathNode leaf(MathKind kind, std::string_view text) {
  MathNode n;
  n.kind = kind;
  n.text = text;
  return n;
}

// The parts are pushed one at a time so that `top`, with its whole subtree, is moved; an
// initializer list would copy it.
MathNode over(MathNode top, std::string_view bottom) {
  std::vector<MathNode> parts;
  parts.push_back(std::move(top));
  parts.push_back(leaf(MathKind::number, bottom));
  return node(MathKind::fraction, std::move(parts));
}

// A node of one operand stands for that operand (a term of no sign).
MathNode collapsed(MathNode n) {
  // A lone operand with a sign keeps its wrapper. In "x = -1" the sum node stays around the 1,
  // whose `op` is the minus, so relation() can put "=" on the sum without overwriting that sign.
  if (n.operands.size() == 1 && n.operands[0].op.empty()) {
    MathNode only = std::move(n.operands[0]);
    return only;
  }
  return n;
}

// One field of the digits: an integer's, or none for 1 when `one_is_empty`.
void append_field(std::string& digits, const Integer& n, bool one_is_empty) {
  // The blank is written even when the digits are left out, because the reader finds its fields by
  // their blanks.
  if (!one_is_empty || n != 1) digits += integer_text(n);
  digits += ' ';
}

class TreeReader {
 public:
  explicit TreeReader(const MathTokens& tokens) : code_(tokens.code) {}

  MathNode line() {
    MathNode parts = node(MathKind::line);
    for (;;) {
      parts.operands.push_back(relation());
      if (!at(MathMark::gap)) break;
      ++next_;
    }
    return collapsed(std::move(parts));
  }

 private:
  // At the end of the text this is false for every mark, which is what ends the loops of the
  // levels below.
  bool at(MathMark mark) const { return next_ < code_.size() && code_[next_] == static_cast<char>(mark); }

  // The next field of a number's or a surd's digits.
  std::string_view field() {
    // Relies on the blank that the append functions put after each field: `end` is then a real
    // position, and an empty field gives an empty view.
    const std::size_t end = code_.find(' ', next_);
    const std::string_view f = code_.substr(next_, end - next_);
    next_ = end + 1;
    return f;
  }

  MathNode relation() {
    MathNode sides = node(MathKind::relation);
    sides.operands.push_back(sum());
    for (;;) {
      const char* op = at(MathMark::equals) ? "=" : at(MathMark::comma) ? "," : at(MathMark::and_word) ? "and" : nullptr;
      if (op == nullptr) break;
      ++next_;
      sides.operands.push_back(sum());
      sides.operands.back().op = op;
    }
    return collapsed(std::move(sides));
  }

  MathNode sum() {
    MathNode terms = node(MathKind::sum);
    std::string_view sign;
    if (at(MathMark::minus) || at(MathMark::plus) || at(MathMark::plus_minus)) {
      sign = at(MathMark::minus) ? "\u2212" : at(MathMark::plus) ? "+" : "\u00B1";
      ++next_;
    }
    terms.operands.push_back(term());
    terms.operands.back().op = sign;
    for (;;) {
      const char* op = at(MathMark::plus)         ? "+"
                       : at(MathMark::minus)      ? "\u2212"
                       : at(MathMark::divide)     ? "\u00F7"
                       : at(MathMark::plus_minus) ? "\u00B1"
                                                  : nullptr;
      if (op == nullptr) break;
      ++next_;
      terms.operands.push_back(term());
      terms.operands.back().op = op;
    }
    return collapsed(std::move(terms));
  }

  // A surd is left out on purpose: term() reads it after the loop, as it closes the term.
  bool starts_factor() const {
    return at(MathMark::number) || at(MathMark::two) || at(MathMark::x) || at(MathMark::f) || at(MathMark::open);
  }

  // Factors side by side; a surd (its coefficient and its root) ends the
  // term, over its denominator if it has one.
  MathNode term() {
    MathNode factors = node(MathKind::product);
    while (starts_factor()) factors.operands.push_back(factor());
    if (!at(MathMark::surd)) return collapsed(std::move(factors));
    ++next_;
    // The fields come in the order append_surd() writes them. For 3√5/7 they are "3", "5" and "7":
    // the product of 3 and the root goes over 7. With an empty first field the root alone is the
    // top.
    const std::string_view top = field();
    if (!top.empty()) factors.operands.push_back(leaf(MathKind::number, top));
    std::vector<MathNode> under;
    under.push_back(leaf(MathKind::number, field()));
    factors.operands.push_back(node(MathKind::root, std::move(under)));
    MathNode t = collapsed(std::move(factors));
    const std::string_view bottom = field();
    if (bottom.empty()) return t;
    return over(std::move(t), bottom);
  }

  MathNode factor() {
    MathNode f = primary();
    // The square takes in just the factor read last, so 3x² is a 3 beside the square of x, not the
    // square of 3x.
    if (at(MathMark::squared)) {
      ++next_;
      std::vector<MathNode> base;
      base.push_back(std::move(f));
      f = node(MathKind::square, std::move(base));
    }
    return f;
  }

  MathNode primary() {
    // Callers check starts_factor() first, so the index is in range and `open` is the one mark
    // that reaches the default.
    switch (static_cast<MathMark>(code_[next_++])) {
      case MathMark::number: {
        MathNode n = leaf(MathKind::number, field());
        const std::string_view bottom = field();
        if (bottom.empty()) return n;
        return over(std::move(n), bottom);
      }
      case MathMark::two: return leaf(MathKind::number, "2");
      case MathMark::x: return leaf(MathKind::name, "x");
      case MathMark::f: return leaf(MathKind::name, "f");
      default: break;
    }
    // An opening parenthesis.
    std::vector<MathNode> inside;
    // Starting again at relation() lets a point such as (5/6, -1/12) stand inside, as two sides
    // joined by a comma.
    inside.push_back(relation());
    if (at(MathMark::close)) ++next_;
    return node(MathKind::group, std::move(inside));
  }

  std::string_view code_;
  std::size_t next_ = 0;
};

}  // namespace
}  // namespace math_text

using math_text::append_field;

// 25/36 becomes the mark and "25 36 "; a whole 4 becomes the mark, "4" and two blanks, the second
// ending the empty denominator.
void append_number(MathTokens& tokens, const Rational& magnitude) {
  append_mark(tokens, MathMark::number);
  append_field(tokens.code, numerator(magnitude), false);
  append_field(tokens.code, denominator(magnitude), true);
}

void append_number_digits(MathTokens& tokens, std::string_view top, std::string_view bottom) {
  append_mark(tokens, MathMark::number);
  tokens.code += top;
  tokens.code += ' ';
  tokens.code += bottom;
  tokens.code += ' ';
}

void append_surd(MathTokens& tokens, const Rational& coefficient, const Integer& radicand) {
  append_mark(tokens, MathMark::surd);
  append_field(tokens.code, numerator(coefficient), true);
  append_field(tokens.code, radicand, false);
  append_field(tokens.code, denominator(coefficient), true);
}

void TokenPieces::number(NumberPlace place, const NumberPiece& n) {
  if (n.exact == nullptr) return;
  // The negative is built as a new value, so the derivation's own number stays as it is.
  if (n.negated) {
    number(place, Rational(-*n.exact));
  } else {
    number(place, *n.exact);
  }
}

void SentencePieces::number(NumberPlace place, const NumberPiece& n) {
  const std::string_view text = n.text;
  const std::size_t from = text.find_first_not_of(' ');
  // Tested before `from` is used as a length: a blank text has no number to cut out, and one
  // without an exact value has nothing to typeset, so both stay words.
  if (from == std::string_view::npos || n.exact == nullptr) {
    words(text);
    return;
  }
  const std::size_t to = text.find_last_not_of(' ') + 1;
  words(text.substr(0, from));
  TokenPieces tokens;
  tokens.number(place, n);
  // The tokens get a piece of their own; the words() call after it then opens a new piece, or adds
  // none if no blanks follow.
  sentence.push_back({Text{}, std::move(tokens.tokens)});
  words(text.substr(to));
}

MathNode math_tree(const MathTokens& tokens) { return math_text::TreeReader(tokens).line(); }

// A signed number in parentheses is a sum of one term, so it does not count as plain.
bool is_plain_number(const MathNode& n) {
  if (n.kind == MathKind::number) return true;
  return n.kind == MathKind::fraction && n.operands[0].kind == MathKind::number &&
         n.operands[1].kind == MathKind::number;
}

}  // namespace cs
