// The typeset (MathML Core) and spoken forms of the exact views' lines:
// polynomials and completed squares from the one renderer, the lines of the
// derivation's blocks, and what the completed square tells, with
// fractions, surds, a < 0 and h = 0; and a line that is not mathematics.
#include <gtest/gtest.h>

#include <string>

#include "exact/exact_derivation.hpp"
#include "tutor/derivation_blocks.hpp"
#include "tutor/exact_block_texts.hpp"
#include "tutor/form_tells.hpp"
#include "tutor/math_markup.hpp"
#include "tutor/spoken_math.hpp"

namespace cs {
namespace {

Rational q(long p, long d = 1) { return Rational(p, d); }

// The lines of the exact views, drawn by their own shapes.
ExactDerivation derived(long a, long b, long c) { return *derive_exactly(q(a), q(b), q(c)); }

MathTokens block_line(DerivationBlock block, const ExactDerivation& d) {
  return block_line_tokens(block, exact_block_texts(block, d));
}

// The mathematics of the line of what the form tells named `name`.
MathTokens told(const ExactDerivation& d, std::string_view name) {
  for (const TellLine& line : form_tells(d, *what_the_form_tells(d))) {
    if (line.name == name) return line.math.tokens;
  }
  return {};
}

// A number alone, as a plain number of a line.
MathTokens number(const Rational& r) {
  TokenPieces line;
  line.number(NumberPlace::plain, r);
  return line.tokens;
}

Sentence heading(DerivationBlock block, const ExactDerivation& d) {
  return block_heading_sentence(block, exact_block_texts(block, d));
}

struct LineCase {
  MathTokens line;
  const char* spoken;
};

TEST(SpokenMath, SaysEachLineInWords) {
  MathTokens surd_alone;
  append_mark(surd_alone, MathMark::x);
  append_mark(surd_alone, MathMark::equals);
  append_surd(surd_alone, q(1, 4), 41);
  const LineCase line_cases[] = {
      {exact_tokens_of(Polynomial<Rational>{q(3), q(-5), q(2)}), "3 x squared minus 5 x plus 2"},
      {exact_tokens_of(CompletedSquare<Rational>{q(3), q(-5, 6), q(-1, 12)}),
       "3 times the square of x minus five sixths, minus one twelfth"},
      {block_line(DerivationBlock::factor_out, derived(3, -5, 2)),
       "3 times the quantity x squared minus five thirds x, plus 2"},
      {block_line(DerivationBlock::find_number, derived(3, -5, 2)),
       "negative five thirds divided by 2 equals negative five sixths; the square of negative five sixths "
       "equals 25 over 36"},
      {told(derived(3, -5, 2), "Vertex"), "the point five sixths, negative one twelfth"},
      {told(derived(49, 98, 4), "Roots"), "x equals negative 1 plus or minus 3 times the square root of 5, over 7"},
      {told(derived(3, -5, 2), "Roots"), "x equals two thirds and x equals 1"},
      {exact_f_tokens_of(Polynomial<Rational>{q(-5, 2), q(1), q(0)}), "f of x equals negative five halves x squared plus x"},
      {surd_alone, "x equals the square root of 41, over 4"},
      // With no rational part the roots are plus or minus the surd alone.
      {told(ExactDerivation{q(1), q(0), q(-2), q(0), q(0), q(0), q(0), q(-2)}, "Roots"),
       "x equals plus or minus the square root of 2"},
  };
  for (const LineCase& c : line_cases) EXPECT_EQ(spoken_math(c.line), c.spoken) << c.spoken;
}

// The problem as typed, every zero term left out (the renderer writes a
// zero b), down to a line of a constant alone.
TEST(SpokenMath, SaysTheExpandedPolynomialWithoutItsZeroTerms) {
  const LineCase cases[] = {
      {expanded_f_tokens(q(3), q(-5), q(2)), "f of x equals 3 x squared minus 5 x plus 2"},
      {expanded_f_tokens(q(-1), q(0), q(-1)), "f of x equals negative x squared minus 1"},
      {expanded_f_tokens(q(0), q(1, 2), q(0)), "f of x equals one half x"},
      {expanded_f_tokens(q(0), q(-1), q(4)), "f of x equals negative x plus 4"},
      {expanded_f_tokens(q(0), q(0), q(-5)), "f of x equals negative 5"},
      {expanded_f_tokens(q(0), q(0), q(0)), "f of x equals 0"},
  };
  for (const LineCase& c : cases) EXPECT_EQ(spoken_math(c.line), c.spoken) << c.spoken;
}

TEST(MathMarkup, TypesetsTheModelAsTheExactRendererWritesIt) {
  struct ModelCase {
    std::string markup;
    const char* expected;
  };
  const ModelCase cases[] = {
      // A fraction in front of x is stacked, its parentheses left out;
      // "-" is the minus sign.
      {math_markup_of(Polynomial<Rational>{q(3), q(-5), q(2)}),
       "<math display=\"block\"><mrow><mn>3</mn><msup><mi>x</mi><mn>2</mn></msup><mo>\u2212</mo>"
       "<mn>5</mn><mi>x</mi><mo>+</mo><mn>2</mn></mrow></math>"},
      {math_markup_of(Polynomial<Rational>{q(1), q(5, 3), q(0)}),
       "<math display=\"block\"><mrow><msup><mi>x</mi><mn>2</mn></msup><mo>+</mo>"
       "<mfrac><mn>5</mn><mn>3</mn></mfrac><mi>x</mi></mrow></math>"},
      // a < 0: the leading minus; the square of a parenthesised sum.
      {math_markup_of(CompletedSquare<Rational>{q(-2), q(-1), q(3)}),
       "<math display=\"block\"><mrow><mo>\u2212</mo><mn>2</mn><msup><mrow><mo>(</mo><mi>x</mi>"
       "<mo>\u2212</mo><mn>1</mn><mo>)</mo></mrow><mn>2</mn></msup><mo>+</mo><mn>3</mn></mrow></math>"},
      // b = 0: already a completed square, (x + 0)², no zero constant.
      {math_markup_of(CompletedSquare<Rational>{q(1), q(0), q(0)}),
       "<math display=\"block\"><msup><mrow><mo>(</mo><mi>x</mi><mo>+</mo><mn>0</mn><mo>)</mo></mrow>"
       "<mn>2</mn></msup></math>"},
      {math_markup_of(CompletedSquare<Rational>{q(3), q(-5, 6), q(-1, 12)}),
       "<math display=\"block\"><mrow><mn>3</mn><msup><mrow><mo>(</mo><mi>x</mi><mo>\u2212</mo>"
       "<mfrac><mn>5</mn><mn>6</mn></mfrac><mo>)</mo></mrow><mn>2</mn></msup><mo>\u2212</mo>"
       "<mfrac><mn>1</mn><mn>12</mn></mfrac></mrow></math>"},
  };
  for (const ModelCase& c : cases) EXPECT_EQ(c.markup, c.expected);
}

TEST(MathMarkup, TypesetsSurdsAndTheBlocksLines) {
  // A surd over a number is one stacked fraction with the radical on top;
  // a side that begins with its sign is a row of its own, so that the sign
  // is laid out as a prefix, not as a minus between "=" and 1.
  EXPECT_EQ(math_markup(told(derived(49, 98, 4), "Roots")),
            "<math display=\"block\"><mrow><mi>x</mi><mo>=</mo><mrow><mo>\u2212</mo><mn>1</mn><mo>\u00B1</mo>"
            "<mfrac><mrow><mn>3</mn><msqrt><mn>5</mn></msqrt></mrow><mn>7</mn></mfrac></mrow></mrow></math>");
  // The two equations of the line that finds the number are spaced apart.
  EXPECT_EQ(math_markup(block_line(DerivationBlock::find_number, derived(3, -5, 2))),
            "<math display=\"block\"><mrow><mrow><mo>\u2212</mo><mfrac><mn>5</mn><mn>3</mn></mfrac>"
            "<mo>\u00F7</mo><mn>2</mn><mo>=</mo><mrow><mo>\u2212</mo><mfrac><mn>5</mn><mn>6</mn></mfrac></mrow></mrow>"
            "<mspace width=\"2em\"></mspace><mrow><msup><mrow><mo>(</mo><mrow><mo>\u2212</mo><mfrac><mn>5</mn>"
            "<mn>6</mn></mfrac></mrow><mo>)</mo></mrow><mn>2</mn></msup><mo>=</mo><mfrac><mn>25</mn><mn>36</mn>"
            "</mfrac></mrow></mrow></math>");
  // A parenthesised sum that is not squared keeps its parentheses.
  EXPECT_EQ(math_markup(block_line(DerivationBlock::factor_out, derived(3, -5, 2))),
            "<math display=\"block\"><mrow><mn>3</mn><mrow><mo>(</mo><msup><mi>x</mi><mn>2</mn></msup>"
            "<mo>\u2212</mo><mfrac><mn>5</mn><mn>3</mn></mfrac><mi>x</mi><mo>)</mo></mrow><mo>+</mo>"
            "<mn>2</mn></mrow></math>");
}

TEST(MathMarkup, TypesetsTheRootsOfASurdAlone) {
  // No rational part: plus or minus the surd, with no term before it.
  EXPECT_EQ(math_markup(told(ExactDerivation{q(1), q(0), q(-2), q(0), q(0), q(0), q(0), q(-2)}, "Roots")),
            "<math display=\"block\"><mrow><mi>x</mi><mo>=</mo><mrow><mo>\u00B1</mo><msqrt><mn>2</mn></msqrt></mrow>"
            "</mrow></math>");
}

TEST(SpokenMath, SaysFractionsInWordsUpToTwenty) {
  EXPECT_EQ(spoken_math(number(q(1, 2))), "one half");
  EXPECT_EQ(spoken_math(number(q(3, 2))), "three halves");
  EXPECT_EQ(spoken_math(number(q(3, 4))), "three quarters");
  EXPECT_EQ(spoken_math(number(q(19, 20))), "nineteen twentieths");
  EXPECT_EQ(spoken_math(number(q(21, 22))), "21 over 22");
  EXPECT_EQ(spoken_math(number(q(0))), "0");
  EXPECT_EQ(spoken_math_of(CompletedSquare<Rational>{q(-1), q(0), q(4)}),
            "negative the square of x plus 0, plus 4");
}

TEST(MathMarkup, TypesetsTheNumbersOfAHeading) {
  // derived(3, -5, 2) adds and subtracts 25/36 inside 3(...).
  EXPECT_EQ(sentence_markup(heading(DerivationBlock::move_outside, derived(3, -5, 2))),
            "Move <math><mrow><mo>\u2212</mo><mfrac><mn>25</mn><mn>36</mn></mfrac></mrow></math> outside "
            "the parentheses");
  // Words are escaped.
  EXPECT_EQ(sentence_markup(heading(DerivationBlock::find_number, derived(3, -5, 2))),
            "Find the number to add &amp; subtract");
  EXPECT_EQ(spoken_sentence(heading(DerivationBlock::add_and_subtract, derived(3, -5, 2))),
            "Add and subtract 25 over 36");
  EXPECT_EQ(spoken_sentence(heading(DerivationBlock::factor_out, derived(4, 6, 1))),
            "Factor out 4 from the first two terms");
  EXPECT_EQ(words_markup("a < b \xFD"), "a &lt; b \u00B2");
}

}  // namespace
}  // namespace cs
