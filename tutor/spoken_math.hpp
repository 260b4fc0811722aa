// The spoken form of the exact views' mathematics, for a screen reader and
// the page's announcements: "3 times the square of x minus five sixths,
// minus one twelfth" for 3(x - 5/6)² - 1/12.
//
// Like the typeset form (math_markup.hpp) it is written from the tokens the
// lines' shapes hand out. Whole numbers stay
// digits; a fraction of numbers up to twenty is said in words ("five
// sixths", "one half"), a larger one as "25 over 36"; a sign in front is
// "negative", one between terms "minus"; a comma marks the end of a square
// or a parenthesised part before the next term.
#pragma once

#include <string>
#include <string_view>

#include "tutor/exact_terms.hpp"
#include "tutor/math_tree.hpp"

namespace cs {

// The words of one line, in UTF-8.
std::string spoken_math(const MathTokens& line);

// A sentence in UTF-8, each number in it in words: "Add and subtract 25
// over 36".
std::string spoken_sentence(const Sentence& sentence);

template <class Model>
std::string spoken_math_of(const Model& model) {
  return spoken_math(exact_tokens_of(model));
}

}  // namespace cs
