// The typed pieces the lines' shapes hand out: each piece is the text the
// console prints as one output item and, for the typeset and spoken forms,
// what it means: numbers with the place they stand in, and marks (x, a
// parenthesis, a square, a sign, a relation). A back end takes what it
// needs: the console the text, the tree (math_tree.hpp) the meaning.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "exact/rational.hpp"
#include "runtime/text.hpp"

namespace cs {

enum class MathMark : std::uint8_t {
  number,  // `top`, over `bottom` unless it is empty
  surd,    // `top` (empty for 1) times the square root of `under`, over `bottom` unless empty
  two,     // the 2 that b is divided by
  x, f, open, close, squared,
  plus, minus, divide, plus_minus,  // between terms; plus, minus and plus_minus also in front of one
  equals, comma, and_word,          // between sides
  gap,                              // between two parts of one line
};

using Marks = std::initializer_list<MathMark>;

// Where a number stands, which decides how a style of terms writes it.
enum class NumberPlace : std::uint8_t {
  in_front,  // before a leading x², x or "(": no 1, "-" for -1
  before_x,  // before an x after another term: "+ ", "- 3"
  term,      // a signed term after another term: "+ 1", "- 1/12"
  plain,     // a number alone: "-5/6"
};

// A number as a block of the derivation prints it, in the decimal or the
// exact style; in the exact style with the value to typeset: `*exact`, or
// its negative when `negated`, a value of the derivation the texts are
// made from (which outlives them). The decimal style carries none.
struct NumberPiece {
  Text text;
  const Rational* exact = nullptr;
  bool negated = false;
};

// The text back end of a shape: each piece given to `out` as one item, a
// gap as the console's next print zone.
template <class Out>
struct TextPieces {
  Out out;
  void words(std::string_view text) { out(text); }
  void marks(std::string_view text, Marks) { out(text); }
  void number(NumberPlace, const NumberPiece& n) { out(std::string_view(n.text)); }
  void zone() { out.zone(); }
};

}  // namespace cs
