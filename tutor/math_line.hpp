// A line of mathematics as the exact views write it, read back into a tree
// for the typeset (math_markup.hpp) and spoken (spoken_math.hpp) forms.
//
// The lines are those of the one renderer (terms.hpp with ExactTerms) and
// of the exact view's blocks, in code page 437:
//   3(x - 5/6)² - 1/12     -5/3 ÷ 2 = -5/6             (-5/6)² = 25/36
//   f(x) = -(5/2)x² + x    (5/6, -1/12)     x = -1 ± 3√5/7     x = 2 and x = 3
// A run of two or more blanks separates two parts of one line; "÷", "±",
// "+" and "-" join terms; "=", "," and "and" join sides; a term is factors
// side by side (numbers, x, f, a parenthesised part, √n), each maybe
// squared, the whole maybe over a number ("3√5/7" is 3√5 over 7). A line
// that reads otherwise gives no tree: the renderers show it as plain text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

enum class MathKind {
  line,      // parts side by side, spaced apart (operands)
  relation,  // sides joined by `ops` ("=", ",", "and")
  sum,       // terms joined by `ops` ("+", "-", "÷", "±"); ops[0] the leading sign or empty
  product,   // factors side by side
  fraction,  // operands[0] over operands[1]
  square,    // operands[0] squared
  group,     // operands[0] in parentheses
  root,      // the square root of operands[0]
  number,    // `text`: digits
  name,      // `text`: "x" or "f"
};

struct MathNode {
  MathKind kind = MathKind::number;
  std::string text;                  // a number's digits or a name
  std::vector<std::string> ops;      // a relation's or sum's joining symbols, in UTF-8
  std::vector<MathNode> operands;
};

// The tree of one line; empty where the line is not of the form above.
std::optional<MathNode> read_math_line(std::string_view line);

// Whether a node is a number or a fraction of two numbers: a coefficient,
// whose parentheses only keep "(5/3)x" from reading as 5 over 3x.
bool is_plain_number(const MathNode& node);

// Whether a word of a sentence is one number as the exact views write it
// ("3", "-25/36"): the number in a heading such as "Add and subtract 25/36".
bool is_number_word(std::string_view word);

// The words of a sentence and the blanks between them, in order, each
// number word marked; `each(piece, is_number)`.
template <class Each>
void for_each_word(std::string_view text, Each&& each) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = at;
    const bool blank = text[at] == ' ';
    while (end < text.size() && (text[end] == ' ') == blank) ++end;
    const std::string_view piece = text.substr(at, end - at);
    each(piece, !blank && is_number_word(piece));
    at = end;
  }
}

}  // namespace cs
