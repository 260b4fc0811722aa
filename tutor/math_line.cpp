/*
 * Reads a line of mathematics in code page 437 into a tree by recursive descent with one symbol of
 * lookahead. The scanner supplies symbols and decides where a blank separates two parts. The
 * reader has one method per level, from the whole line through relation, sum, term and factor down
 * to a single number, name, root or parenthesised part, which leads back to a relation. An error
 * only sets a flag, and the levels return what they have; the top level checks the flag and that
 * the line is used up, and otherwise gives no tree.
 */
#include "tutor/math_line.hpp"

#include <cstddef>
#include <utility>

namespace cs {
namespace math_text {
namespace {

// `gap` is a separation rather than a character of its own, and `bad` is a byte that no rule
// accepts, so a line containing one gives no tree.
enum class Token { end, gap, number, name, open, close, comma, equals, and_word, plus, minus,
                   divide, plus_minus, over, squared, root, bad };

// The symbols of one line, one at a time, blanks passed over; two or more
// blanks outside parentheses are a gap.
class Tokens {
 public:
  explicit Tokens(std::string_view line) : line_(line) { advance(); }

  Token kind() const { return kind_; }
  const std::string& text() const { return text_; }

  void advance() {
    std::size_t blanks = 0;
    while (at_ < line_.size() && line_[at_] == ' ') {
      ++at_;
      ++blanks;
    }
    text_.clear();
    if (at_ == line_.size()) {
      kind_ = Token::end;
      return;
    }
    // Two blanks apart, or a print zone's one blank between a number and
    // the "(" of the next part (the renderer writes none there).
    const bool zone = blanks == 1 && line_[at_] == '(' && last_ == Token::number;
    // A gap is reported before the next symbol is read: the blanks are already consumed, so the
    // following advance() finds none and reads that symbol. Blanks at the start of a line or
    // inside parentheses do not count, and blanks at the end have already given `end`.
    if ((blanks >= 2 || zone) && depth_ == 0 && started_) {
      last_ = Token::gap;
      kind_ = Token::gap;
      return;
    }
    started_ = true;
    last_ = read();
  }

 private:
  Token read() {
    const char c = line_[at_];
    if (c >= '0' && c <= '9') {
      while (at_ < line_.size() && line_[at_] >= '0' && line_[at_] <= '9') text_ += line_[at_++];
      return kind_ = Token::number;
    }
    // Tested before the single characters, as the word is the one symbol of several letters.
    if (line_.substr(at_, 3) == "and") {
      at_ += 3;
      return kind_ = Token::and_word;
    }
    ++at_;
    switch (c) {
      case 'x': case 'f': text_ = c; return kind_ = Token::name;
      case '(': ++depth_; return kind_ = Token::open;
      case ')': --depth_; return kind_ = Token::close;
      case ',': return kind_ = Token::comma;
      case '=': return kind_ = Token::equals;
      case '+': return kind_ = Token::plus;
      case '-': return kind_ = Token::minus;
      case '/': return kind_ = Token::over;
      case '\xF6': return kind_ = Token::divide;
      case '\xF1': return kind_ = Token::plus_minus;
      case '\xFD': return kind_ = Token::squared;
      case '\xFB': return kind_ = Token::root;
      default: return kind_ = Token::bad;
    }
  }

 private:
  std::string_view line_;
  std::size_t at_ = 0;
  int depth_ = 0;
  bool started_ = false;
  Token last_ = Token::end;
  Token kind_ = Token::end;
  std::string text_;
};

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

// A node of one operand stands for that operand.
MathNode collapsed(MathNode n) {
  // Keeps the tree free of wrappers: "5" passes through product, sum and relation and comes out as
  // a bare number. A leading sign prevents this, so "-5" stays a sum of one operand, since
  // dropping the sum would lose the minus.
  if (n.operands.size() == 1 && (n.ops.empty() || n.ops[0].empty())) {
    MathNode only = std::move(n.operands[0]);
    return only;
  }
  return n;
}

class Reader {
 public:
  explicit Reader(std::string_view line) : tokens_(line) {}

  std::optional<MathNode> line() {
    MathNode parts = node(MathKind::line);
    for (;;) {
      parts.operands.push_back(relation());
      if (tokens_.kind() != Token::gap) break;
      tokens_.advance();
    }
    if (failed_ || tokens_.kind() != Token::end) return std::nullopt;
    return collapsed(std::move(parts));
  }

 private:
  MathNode relation() {
    MathNode sides = node(MathKind::relation);
    sides.operands.push_back(sum());
    for (;;) {
      const Token t = tokens_.kind();
      if (t != Token::equals && t != Token::comma && t != Token::and_word) break;
      // Here ops[i] stands between operands i and i + 1, so there is one symbol fewer than there
      // are sides. In a sum, ops[i] stands in front of operand i.
      sides.ops.push_back(t == Token::equals ? "=" : t == Token::comma ? "," : "and");
      tokens_.advance();
      sides.operands.push_back(sum());
    }
    return collapsed(std::move(sides));
  }

  MathNode sum() {
    MathNode terms = node(MathKind::sum);
    std::string sign;
    if (tokens_.kind() == Token::minus || tokens_.kind() == Token::plus) {
      sign = tokens_.kind() == Token::minus ? "\u2212" : "+";
      tokens_.advance();
    }
    // Pushed even when empty, which keeps `ops` and `operands` the same length.
    terms.ops.push_back(sign);
    terms.operands.push_back(term());
    for (;;) {
      const char* op = nullptr;
      switch (tokens_.kind()) {
        case Token::plus: op = "+"; break;
        case Token::minus: op = "\u2212"; break;
        // "÷" ranks with "+" and "-" in one flat list, in reading order: "-5/3 ÷ 2" has the
        // operands 5/3 and 2 with the symbols "−" and "÷".
        case Token::divide: op = "\u00F7"; break;
        case Token::plus_minus: op = "\u00B1"; break;
        default: break;
      }
      if (op == nullptr) break;
      tokens_.advance();
      terms.ops.emplace_back(op);
      terms.operands.push_back(term());
    }
    return collapsed(std::move(terms));
  }

  static bool starts_factor(Token t) {
    return t == Token::number || t == Token::name || t == Token::open || t == Token::root;
  }

  MathNode term() {
    MathNode factors = node(MathKind::product);
    if (!starts_factor(tokens_.kind())) failed_ = true;
    while (!failed_ && starts_factor(tokens_.kind())) factors.operands.push_back(factor());
    MathNode t = collapsed(std::move(factors));
    // The whole product so far goes over the number, so "3√5/7" is 3√5 over 7. The term ends
    // there: in "5/3x" the x is left unread and the line gives no tree, whereas "(5/3)x" reads as
    // a product.
    if (tokens_.kind() == Token::over) {
      tokens_.advance();
      if (tokens_.kind() != Token::number) {
        failed_ = true;
        return t;
      }
      MathNode below = leaf(MathKind::number, tokens_.text());
      tokens_.advance();
      std::vector<MathNode> parts;
      parts.push_back(std::move(t));
      parts.push_back(std::move(below));
      t = node(MathKind::fraction, std::move(parts));
    }
    return t;
  }

  MathNode factor() {
    MathNode f = primary();
    if (tokens_.kind() == Token::squared) {
      tokens_.advance();
      std::vector<MathNode> base;
      base.push_back(std::move(f));
      f = node(MathKind::square, std::move(base));
    }
    return f;
  }

  MathNode primary() {
    const Token t = tokens_.kind();
    if (t == Token::number || t == Token::name) {
      // The text is copied into the leaf before advance(), which clears it.
      MathNode n = leaf(t == Token::number ? MathKind::number : MathKind::name, tokens_.text());
      tokens_.advance();
      return n;
    }
    if (t == Token::root) {
      tokens_.advance();
      if (tokens_.kind() != Token::number) {
        failed_ = true;
        return node(MathKind::root);
      }
      std::vector<MathNode> under;
      under.push_back(leaf(MathKind::number, tokens_.text()));
      tokens_.advance();
      return node(MathKind::root, std::move(under));
    }
    // An opening parenthesis.
    tokens_.advance();
    std::vector<MathNode> inside;
    // A whole relation may stand inside, which is how a point such as "(5/6, -1/12)" is read. Only
    // term() leads here, after checking that a factor starts, so the symbol just passed was "(".
    inside.push_back(relation());
    if (tokens_.kind() != Token::close) {
      failed_ = true;
    } else {
      tokens_.advance();
    }
    return node(MathKind::group, std::move(inside));
  }

  Tokens tokens_;
  bool failed_ = false;
};

}  // namespace
}  // namespace math_text

using namespace math_text;

std::optional<MathNode> read_math_line(std::string_view line) { return Reader(line).line(); }

// A signed number is a sum in the tree, so 5/6 passes and -5/6 does not.
bool is_plain_number(const MathNode& n) {
  if (n.kind == MathKind::number) return true;
  return n.kind == MathKind::fraction && n.operands[0].kind == MathKind::number &&
         n.operands[1].kind == MathKind::number;
}

// For "-25/36" the digits run from 1 to 3 and, after the "/", from 4 to 6, the end of the word.
// "-", "3/" and "3," are refused, as both runs need a digit and nothing may follow.
bool is_number_word(std::string_view word) {
  std::size_t at = word.starts_with('-') ? 1 : 0;
  const auto digits = [&] {
    const std::size_t from = at;
    while (at < word.size() && word[at] >= '0' && word[at] <= '9') ++at;
    return at > from;
  };
  if (!digits()) return false;
  if (at < word.size() && word[at] == '/') {
    ++at;
    if (!digits()) return false;
  }
  return at == word.size();
}

}  // namespace cs
