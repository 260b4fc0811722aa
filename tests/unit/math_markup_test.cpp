// The typeset (MathML Core) and spoken forms of the exact views' lines:
// polynomials and completed squares from the one renderer, the lines of the
// derivation's blocks, and what the completed square tells, with
// fractions, surds, a < 0 and h = 0; and a line that is not mathematics.
#include <gtest/gtest.h>

#include <string>

#include "tutor/math_markup.hpp"
#include "tutor/spoken_math.hpp"

namespace cs {
namespace {

Rational q(long p, long d = 1) { return Rational(p, d); }

struct LineCase {
  const char* line;  // code page 437
  const char* spoken;
};

const LineCase line_cases[] = {
    {"3x\xFD - 5x + 2", "3 x squared minus 5 x plus 2"},
    {"3(x - 5/6)\xFD - 1/12", "3 times the square of x minus five sixths, minus one twelfth"},
    {"3(x\xFD - (5/3)x) + 2", "3 times the quantity x squared minus five thirds x, plus 2"},
    {"-5/3 \xF6 2 = -5/6             (-5/6)\xFD = 25/36",
     "negative five thirds divided by 2 equals negative five sixths; the square of negative five sixths "
     "equals 25 over 36"},
    {"(5/6, -1/12)", "the point five sixths, negative one twelfth"},
    {"x = -1 \xF1 3\xFB" "5/7", "x equals negative 1 plus or minus 3 times the square root of 5, over 7"},
    {"x = 2/3 and x = 1", "x equals two thirds and x equals 1"},
    {"f(x) = -(5/2)x\xFD + x", "f of x equals negative five halves x squared plus x"},
    {"x = \xFB" "41/4", "x equals the square root of 41, over 4"},
};

TEST(SpokenMath, SaysEachLineInWords) {
  for (const LineCase& c : line_cases) EXPECT_EQ(spoken_math(c.line), c.spoken) << c.line;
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
  // A surd over a number is one stacked fraction with the radical on top.
  EXPECT_EQ(math_markup("x = -1 \xF1 3\xFB" "5/7"),
            "<math display=\"block\"><mrow><mi>x</mi><mo>=</mo><mo>\u2212</mo><mn>1</mn><mo>\u00B1</mo>"
            "<mfrac><mrow><mn>3</mn><msqrt><mn>5</mn></msqrt></mrow><mn>7</mn></mfrac></mrow></math>");
  // The two equations of the line that finds the number are spaced apart.
  EXPECT_EQ(math_markup("-5/3 \xF6 2 = -5/6             (-5/6)\xFD = 25/36"),
            "<math display=\"block\"><mrow><mrow><mo>\u2212</mo><mfrac><mn>5</mn><mn>3</mn></mfrac>"
            "<mo>\u00F7</mo><mn>2</mn><mo>=</mo><mo>\u2212</mo><mfrac><mn>5</mn><mn>6</mn></mfrac></mrow>"
            "<mspace width=\"2em\"></mspace><mrow><msup><mrow><mo>(</mo><mo>\u2212</mo><mfrac><mn>5</mn>"
            "<mn>6</mn></mfrac><mo>)</mo></mrow><mn>2</mn></msup><mo>=</mo><mfrac><mn>25</mn><mn>36</mn>"
            "</mfrac></mrow></mrow></math>");
  // A parenthesised sum that is not squared keeps its parentheses.
  EXPECT_EQ(math_markup("3(x\xFD - (5/3)x) + 2"),
            "<math display=\"block\"><mrow><mn>3</mn><mrow><mo>(</mo><msup><mi>x</mi><mn>2</mn></msup>"
            "<mo>\u2212</mo><mfrac><mn>5</mn><mn>3</mn></mfrac><mi>x</mi><mo>)</mo></mrow><mo>+</mo>"
            "<mn>2</mn></mrow></math>");
}

TEST(MathMarkup, ShowsALineThatIsNotMathematicsAsText) {
  // Unbalanced, a stray symbol, text: as it is, escaped, in UTF-8.
  EXPECT_EQ(math_markup("3(x - 1"), "<math display=\"block\"><mtext>3(x - 1</mtext></math>");
  EXPECT_EQ(math_markup("a < b \xFD"), "<math display=\"block\"><mtext>a &lt; b \u00B2</mtext></math>");
  EXPECT_EQ(math_markup(""), "<math display=\"block\"><mtext></mtext></math>");
  EXPECT_EQ(spoken_math("No real roots"), "No real roots");
  EXPECT_EQ(spoken_math("1/"), "1/");
}

TEST(SpokenMath, SaysFractionsInWordsUpToTwenty) {
  EXPECT_EQ(spoken_math("1/2"), "one half");
  EXPECT_EQ(spoken_math("3/2"), "three halves");
  EXPECT_EQ(spoken_math("3/4"), "three quarters");
  EXPECT_EQ(spoken_math("19/20"), "nineteen twentieths");
  EXPECT_EQ(spoken_math("21/22"), "21 over 22");
  EXPECT_EQ(spoken_math("0"), "0");
  EXPECT_EQ(spoken_math_of(CompletedSquare<Rational>{q(-1), q(0), q(4)}),
            "negative the square of x plus 0, plus 4");
}

TEST(MathMarkup, TypesetsTheNumbersOfAHeading) {
  EXPECT_EQ(sentence_markup("Move -25/36 outside the parentheses:"),
            "Move <math><mrow><mo>\u2212</mo><mfrac><mn>25</mn><mn>36</mn></mfrac></mrow></math> outside "
            "the parentheses:");
  // Only whole words that are numbers; text is escaped.
  EXPECT_EQ(sentence_markup("Find the number to add & subtract: 3x 2/"),
            "Find the number to add &amp; subtract: 3x 2/");
  EXPECT_EQ(spoken_sentence("Add and subtract 25/36:"), "Add and subtract 25/36:");
  EXPECT_EQ(spoken_sentence("Factor out 3/4 from the first two terms:"),
            "Factor out three quarters from the first two terms:");
}

}  // namespace
}  // namespace cs
