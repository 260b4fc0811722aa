/*
 * Puts a line's tree into English by walking it recursively: words() chooses the wording by the
 * kind of node and calls itself for the operands, with helpers for products, small fractions and
 * signs. A parent decides what stands between its operands, so a sum looks at how the term before
 * ends to choose between a comma and a blank. A sentence is its runs of words, converted to UTF-8,
 * joined with its numbers as spoken.
 */
#include "tutor/spoken_math.hpp"

#include <array>

#include "console/cp437.hpp"

namespace cs {
namespace math_text {
namespace {

constexpr std::array<const char*, 21> cardinals = {
    "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
    "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
    "nineteen", "twenty"};
// The two empty entries keep the index equal to the denominator; fraction_words() turns away
// denominators below 2 before it looks here.
constexpr std::array<const char*, 21> ordinals = {
    "", "", "half", "third", "quarter", "fifth", "sixth", "seventh", "eighth", "ninth", "tenth",
    "eleventh", "twelfth", "thirteenth", "fourteenth", "fifteenth", "sixteenth", "seventeenth",
    "eighteenth", "nineteenth", "twentieth"};

// The value of a run of digits up to twenty, or -1.
int small_value(std::string_view digits) {
  // The length limit also keeps `v` small. The text must be digits only, as no character is
  // checked.
  if (digits.empty() || digits.size() > 2) return -1;
  int v = 0;
  for (const char d : digits) v = v * 10 + (d - '0');
  return v <= 20 ? v : -1;
}

std::string fraction_words(std::string_view top, std::string_view bottom) {
  const int p = small_value(top);
  const int q = small_value(bottom);
  // The -1 for a large number fails these tests too, so one large part puts the whole fraction in
  // digits: 5/36 is "5 over 36", while 5/6 is "five sixths".
  if (p < 1 || q < 2) {
    std::string words(top);
    words += " over ";
    words += bottom;
    return words;
  }
  std::string words = cardinals[static_cast<std::size_t>(p)];
  words += ' ';
  // The one plural not made by adding an s: 3/2 is "three halves", while 1/2 goes on to "one
  // half".
  if (q == 2 && p != 1) return words + "halves";
  words += ordinals[static_cast<std::size_t>(q)];
  if (p != 1) words += 's';
  return words;
}

// Whether a node's words end in a part that a comma should close before
// the next term: a square of a parenthesised part, a parenthesised part, a
// square root or a fraction over it.
bool ends_compound(const MathNode& n) {
  switch (n.kind) {
    case MathKind::square: return n.operands[0].kind == MathKind::group;
    case MathKind::group:
    case MathKind::root: return true;
    case MathKind::fraction: return !is_plain_number(n);
    // A product ends as its last factor does: 3(x - 5/6)² wants the comma, 3x does not.
    case MathKind::product: return ends_compound(n.operands.back());
    default: return false;
  }
}

std::string words(const MathNode& n);

std::string op_words(std::string_view op, bool leading) {
  if (op == "+") return "plus";
  if (op == "\u2212") return leading ? "negative" : "minus";
  if (op == "\u00F7") return "divided by";
  if (op == "\u00B1") return "plus or minus";
  if (op == "=") return "equals";
  return std::string(op);  // "and"
}

std::string product_words(const MathNode& n) {
  std::string out;
  for (std::size_t i = 0; i < n.operands.size(); ++i) {
    const MathNode& f = n.operands[i];
    if (i != 0) {
      const MathNode& before = n.operands[i - 1];
      // "f of x"; a number before x or x² is said with it ("3 x squared"),
      // before anything else with "times".
      const bool of = before.kind == MathKind::name && before.text == "f";
      const bool of_x = f.kind == MathKind::name ||
                        (f.kind == MathKind::square && f.operands[0].kind == MathKind::name);
      out += of ? " of " : of_x ? " " : " times ";
    }
    // The argument of f is spoken without its parentheses; through words() f(x) would become "f of
    // the quantity x".
    if (f.kind == MathKind::group && (is_plain_number(f.operands[0]) ||
                                      (i != 0 && n.operands[i - 1].text == "f"))) {
      out += words(f.operands[0]);
    } else {
      out += words(f);
    }
  }
  return out;
}

std::string words(const MathNode& n) {
  switch (n.kind) {
    case MathKind::number:
    case MathKind::name: return std::string(n.text);
    case MathKind::line: {
      std::string out;
      for (std::size_t i = 0; i < n.operands.size(); ++i) {
        if (i != 0) out += "; ";
        out += words(n.operands[i]);
      }
      return out;
    }
    case MathKind::relation: {
      std::string out = words(n.operands[0]);
      for (std::size_t i = 1; i < n.operands.size(); ++i) {
        const std::string_view op = n.operands[i].op;
        // The comma follows the side before without a blank; the other joining words have one on
        // both sides.
        out += op == "," ? ", " : " " + op_words(op, false) + " ";
        out += words(n.operands[i]);
      }
      return out;
    }
    case MathKind::sum: {
      std::string out;
      if (!n.operands[0].op.empty()) out = op_words(n.operands[0].op, true) + " ";
      out += words(n.operands[0]);
      for (std::size_t i = 1; i < n.operands.size(); ++i) {
        // Without the comma, "the square of x minus five sixths minus one twelfth" would not tell
        // where the square ends.
        out += ends_compound(n.operands[i - 1]) ? ", " : " ";
        out += op_words(n.operands[i].op, false) + " ";
        out += words(n.operands[i]);
      }
      return out;
    }
    case MathKind::product: return product_words(n);
    case MathKind::fraction:
      if (is_plain_number(n)) return fraction_words(n.operands[0].text, n.operands[1].text);
      // 3√5/7 is "3 times the square root of 5, over 7"; the comma puts the whole top over the 7.
      return words(n.operands[0]) + ", over " + words(n.operands[1]);
    case MathKind::square:
      // Goes past the group to what it holds, so that "the quantity" is not said after "the square
      // of".
      if (n.operands[0].kind == MathKind::group) return "the square of " + words(n.operands[0].operands[0]);
      return words(n.operands[0]) + " squared";
    case MathKind::group: {
      const MathNode& inside = n.operands[0];
      // Just two sides joined by a comma make a point: (5/6, -1/12) is "the point five sixths,
      // negative one twelfth".
      if (inside.kind == MathKind::relation && inside.operands.size() == 2 && inside.operands[1].op == ",") {
        return "the point " + words(inside);
      }
      if (is_plain_number(inside)) return words(inside);
      return "the quantity " + words(inside);
    }
    case MathKind::root: return "the square root of " + words(n.operands[0]);
  }
  return std::string(n.text);
}

}  // namespace
}  // namespace math_text

using namespace math_text;

std::string spoken_math(const MathTokens& line) { return words(math_tree(line)); }

std::string spoken_sentence(const Sentence& sentence) {
  std::string out;
  // No blank is added between pieces: SentencePieces keeps those around a number in the words.
  for (const SentencePiece& piece : sentence) out += piece.is_math() ? spoken_math(piece.math) : utf8_of_cp437(piece.words);
  return out;
}

}  // namespace cs
