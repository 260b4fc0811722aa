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

MathNode leaf(MathKind kind, std::string text) {
  MathNode n;
  n.kind = kind;
  n.text = std::move(text);
  return n;
}

MathNode over(MathNode top, const std::string& bottom) {
  std::vector<MathNode> parts;
  parts.push_back(std::move(top));
  parts.push_back(leaf(MathKind::number, bottom));
  return node(MathKind::fraction, std::move(parts));
}

// A node of one operand stands for that operand.
MathNode collapsed(MathNode n) {
  if (n.operands.size() == 1 && (n.ops.empty() || n.ops[0].empty())) {
    MathNode only = std::move(n.operands[0]);
    return only;
  }
  return n;
}

class TreeReader {
 public:
  explicit TreeReader(const MathTokens& tokens) : tokens_(tokens) {}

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
  bool at(MathMark mark) const { return next_ < tokens_.size() && tokens_[next_].mark == mark; }

  MathNode relation() {
    MathNode sides = node(MathKind::relation);
    sides.operands.push_back(sum());
    for (;;) {
      const char* op = at(MathMark::equals) ? "=" : at(MathMark::comma) ? "," : at(MathMark::and_word) ? "and" : nullptr;
      if (op == nullptr) break;
      ++next_;
      sides.ops.emplace_back(op);
      sides.operands.push_back(sum());
    }
    return collapsed(std::move(sides));
  }

  MathNode sum() {
    MathNode terms = node(MathKind::sum);
    std::string sign;
    if (at(MathMark::minus) || at(MathMark::plus) || at(MathMark::plus_minus)) {
      sign = at(MathMark::minus) ? "\u2212" : at(MathMark::plus) ? "+" : "\u00B1";
      ++next_;
    }
    terms.ops.push_back(sign);
    terms.operands.push_back(term());
    for (;;) {
      const char* op = at(MathMark::plus)         ? "+"
                       : at(MathMark::minus)      ? "\u2212"
                       : at(MathMark::divide)     ? "\u00F7"
                       : at(MathMark::plus_minus) ? "\u00B1"
                                                  : nullptr;
      if (op == nullptr) break;
      ++next_;
      terms.ops.emplace_back(op);
      terms.operands.push_back(term());
    }
    return collapsed(std::move(terms));
  }

  bool starts_factor() const {
    return at(MathMark::number) || at(MathMark::two) || at(MathMark::x) || at(MathMark::f) || at(MathMark::open);
  }

  // Factors side by side; a surd (its coefficient and its root) ends the
  // term, over its denominator if it has one.
  MathNode term() {
    MathNode factors = node(MathKind::product);
    while (starts_factor()) factors.operands.push_back(factor());
    if (!at(MathMark::surd)) return collapsed(std::move(factors));
    const MathToken& surd = tokens_[next_++];
    if (!surd.top.empty()) factors.operands.push_back(leaf(MathKind::number, surd.top));
    std::vector<MathNode> under;
    under.push_back(leaf(MathKind::number, surd.under));
    factors.operands.push_back(node(MathKind::root, std::move(under)));
    MathNode t = collapsed(std::move(factors));
    return surd.bottom.empty() ? t : over(std::move(t), surd.bottom);
  }

  MathNode factor() {
    MathNode f = primary();
    if (at(MathMark::squared)) {
      ++next_;
      std::vector<MathNode> base;
      base.push_back(std::move(f));
      f = node(MathKind::square, std::move(base));
    }
    return f;
  }

  MathNode primary() {
    const MathToken& t = tokens_[next_++];
    switch (t.mark) {
      case MathMark::number: {
        MathNode n = leaf(MathKind::number, t.top);
        return t.bottom.empty() ? n : over(std::move(n), t.bottom);
      }
      case MathMark::two: return leaf(MathKind::number, "2");
      case MathMark::x: return leaf(MathKind::name, "x");
      case MathMark::f: return leaf(MathKind::name, "f");
      default: break;
    }
    // An opening parenthesis.
    std::vector<MathNode> inside;
    inside.push_back(relation());
    if (at(MathMark::close)) ++next_;
    return node(MathKind::group, std::move(inside));
  }

  const MathTokens& tokens_;
  std::size_t next_ = 0;
};

}  // namespace
}  // namespace math_text

void append_number(MathTokens& tokens, const Rational& magnitude) {
  const Integer& q = denominator(magnitude);
  tokens.push_back({MathMark::number, integer_text(numerator(magnitude)), {}, q == 1 ? std::string{} : integer_text(q)});
}

void append_surd(MathTokens& tokens, const Rational& coefficient, const Integer& radicand) {
  const Integer& s = numerator(coefficient);
  const Integer& q = denominator(coefficient);
  tokens.push_back({MathMark::surd, s == 1 ? std::string{} : integer_text(s), integer_text(radicand),
                    q == 1 ? std::string{} : integer_text(q)});
}

void SentencePieces::number(NumberPlace place, const NumberPiece& n) {
  const std::string_view text = n.text;
  const std::size_t from = text.find_first_not_of(' ');
  if (from == std::string_view::npos || !n.exact) {
    words(text);
    return;
  }
  const std::size_t to = text.find_last_not_of(' ') + 1;
  words(text.substr(0, from));
  TokenPieces tokens;
  tokens.number(place, *n.exact);
  sentence.push_back({Text{}, std::move(tokens.tokens)});
  words(text.substr(to));
}

MathNode math_tree(const MathTokens& tokens) { return math_text::TreeReader(tokens).line(); }

bool is_plain_number(const MathNode& n) {
  if (n.kind == MathKind::number) return true;
  return n.kind == MathKind::fraction && n.operands[0].kind == MathKind::number &&
         n.operands[1].kind == MathKind::number;
}

}  // namespace cs
