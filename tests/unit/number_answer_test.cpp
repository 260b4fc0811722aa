// One typed number read as a teacher reads it: every way of writing the
// value, the texts that are not one number and why, and how a plain
// decimal was written.
#include <gtest/gtest.h>

#include <string>

#include "exact/number_answer.hpp"

namespace cs {
namespace {

Rational q(const char* text) {
  const std::string s = text;
  const std::size_t slash = s.find('/');
  if (slash == std::string::npos) return Rational(Integer(s));
  return Rational(Integer(s.substr(0, slash)), Integer(s.substr(slash + 1)));
}

TEST(NumberAnswer, EveryWayOfWritingTheValue) {
  const struct {
    std::string text;
    const char* value;
  } cases[] = {
      {"3", "3"},
      {"-5", "-5"},
      {"+3", "3"},
      {"  2.5\t", "5/2"},
      {".5", "1/2"},
      {"5.", "5"},
      {"-.25e1", "-5/2"},
      {"1e3", "1000"},
      {"1.5E-2", "3/200"},
      {"1e+2", "100"},
      {"1e\xE2\x88\x92" "2", "1/100"},  // U+2212 in the exponent
      {"0e99999", "0"},
      {"4/6", "2/3"},
      {"-10/-4", "5/2"},
      {"1 1/2", "3/2"},
      {"1\t1/2", "3/2"},
      {"-1 1/4", "-5/4"},
      {"12 3/4", "51/4"},
      {"-(-3)", "3"},
      {"(2)", "2"},
      {"--3", "3"},
      {"3\xF6" "2", "3/2"},          // ÷ in code page 437
      {"3 \xC3\xB7 2", "3/2"},       // ÷ in UTF-8
      {"\xE2\x88\x92" "3", "-3"},    // U+2212
      {"2\xFA" "3", "6"},            // · in code page 437
      {"2\xC2\xB7" "3", "6"},        // · in UTF-8
      {"2\xC3\x97" "3", "6"},        // ×
      {"2\xF9" "3", "6"},            // ∙ in code page 437
      {"2\xE2\x88\x99" "3", "6"},    // U+2219
      {"2\xE2\x8B\x85" "3", "6"},    // U+22C5
      {"2*3", "6"},
      {"3\xFD", "9"},                // ² in code page 437
      {"2\xC2\xB3", "8"},            // ³ in UTF-8
      {"1,5", "3/2"},
      {"-1,25", "-5/4"},
      {"1,5e1", "15"},
      {"1,500", "3/2"},              // a decimal comma: digits are never grouped
      {"\xFF" "7\xC2\xA0", "7"},     // no-break spaces in both encodings
      {"1000000000000000000000000001", "1000000000000000000000000001"},
  };
  for (const auto& c : cases) {
    const NumberAnswer answer = read_number_answer(c.text);
    EXPECT_EQ(answer.problem, ReadProblem::none) << c.text;
    EXPECT_EQ(answer.value, q(c.value)) << c.text;
  }
}

TEST(NumberAnswer, WhatIsNotOneNumberAndWhere) {
  const struct {
    std::string text;
    ReadProblem problem;
    std::size_t offset;
    char letter = 0;
  } cases[] = {
      {"", ReadProblem::empty, 0},
      {" \t ", ReadProblem::empty, 0},
      {"1, 5", ReadProblem::two_values, 1},
      {"1,5,2", ReadProblem::two_values, 1},
      {"1.5,2", ReadProblem::two_values, 3},
      {"2 3", ReadProblem::two_values, 2},
      {"  2 3", ReadProblem::two_values, 4},
      {"1 3/2", ReadProblem::two_values, 2},    // no mixed number: the fraction is improper
      {"1/2 1/2", ReadProblem::two_values, 4},
      {"2 1/2^2", ReadProblem::two_values, 2},  // no mixed number under a power
      {"3 \xF6 1 1/2", ReadProblem::two_values, 6},  // nor as a divisor
      {"x", ReadProblem::variable, 0, 'x'},
      {"2x", ReadProblem::variable, 1, 'x'},
      {"3abc", ReadProblem::variable, 1, 'a'},
      {"2e", ReadProblem::variable, 1, 'e'},
      {"h = 2", ReadProblem::equation, 2},
      {"y = 2", ReadProblem::equation, 2},
      {"1/0", ReadProblem::division_by_zero, 1},
      {"1/(2-2)", ReadProblem::division_by_zero, 1},
      {"3?", ReadProblem::unreadable, 1},
      {"?", ReadProblem::unreadable, 0},
      {"(3", ReadProblem::unreadable, 2},
      {"3)", ReadProblem::unreadable, 1},
      {"-", ReadProblem::unreadable, 1},
      {".", ReadProblem::unreadable, 0},
      {"1.2.3", ReadProblem::unreadable, 3},
      {"3\xC3", ReadProblem::unreadable, 1},  // a UTF-8 sequence cut short
      {"1e99999", ReadProblem::beyond_bounds, 0},
      {"1e6100", ReadProblem::beyond_bounds, 0},  // 20,265 bits
      {"1e6000*1e6000", ReadProblem::beyond_bounds, 6},
      {"2^10", ReadProblem::beyond_bounds, 2},
  };
  for (const auto& c : cases) {
    const NumberAnswer answer = read_number_answer(c.text);
    EXPECT_EQ(answer.problem, c.problem) << c.text;
    EXPECT_EQ(answer.offset, c.offset) << c.text;
    EXPECT_EQ(answer.letter, c.letter) << c.text;
  }
}

TEST(NumberAnswer, HowAPlainDecimalWasWritten) {
  const struct {
    std::string text;
    int significant_digits;
    long last_digit_place;
    bool whole;
  } cases[] = {
      {"-1.67", 3, -2, false},
      {"1,50", 3, -2, false},
      {"15E-1", 2, -1, false},
      {"300", 3, 0, true},
      {"0.0050", 2, -4, false},
      {"0", 0, 0, true},
      {"2", 1, 0, true},
      {"2.0", 2, -1, false},
      {" (2.50) ", 3, -2, false},
      {"-(-1.67)", 3, -2, false},
      {"\xE2\x88\x92" "0.835", 3, -3, false},
  };
  for (const auto& c : cases) {
    const NumberAnswer answer = read_number_answer(c.text);
    ASSERT_TRUE(answer.decimal) << c.text;
    EXPECT_EQ(answer.decimal->significant_digits, c.significant_digits) << c.text;
    EXPECT_EQ(answer.decimal->last_digit_place, c.last_digit_place) << c.text;
    EXPECT_EQ(answer.decimal->whole, c.whole) << c.text;
  }
  // Fractions, mixed numbers and arithmetic were not written as decimals.
  for (const char* text : {"1/2", "1 1/2", "2*1.5", "1.5+0", "3\xF6" "2"}) {
    EXPECT_FALSE(read_number_answer(text).decimal) << text;
  }
}

TEST(NumberAnswer, AnyLengthGetsAVerdictAtOnce) {
  // Blanks around an answer change nothing, however many.
  const std::string blanks(1 << 20, ' ');
  const NumberAnswer padded = read_number_answer(blanks + "-1.5" + blanks);
  EXPECT_EQ(padded.problem, ReadProblem::none);
  EXPECT_EQ(padded.value, Rational(-3, 2));
  // A megabyte of digits, of signs, of parentheses: refused unread.
  for (const char fill : {'9', '-', '('}) {
    const NumberAnswer answer = read_number_answer(std::string(1 << 20, fill));
    EXPECT_EQ(answer.problem, ReadProblem::too_long) << fill;
    EXPECT_EQ(answer.offset, max_typed_line_bytes) << fill;
  }
  // Within the length, nesting stops at its bound.
  const NumberAnswer deep = read_number_answer(std::string(500, '(') + "1" + std::string(500, ')'));
  EXPECT_EQ(deep.problem, ReadProblem::beyond_bounds);
  EXPECT_EQ(deep.offset, static_cast<std::size_t>(max_typed_nesting));
  const NumberAnswer signs = read_number_answer(std::string(500, '-') + "1");
  EXPECT_EQ(signs.problem, ReadProblem::beyond_bounds);
  EXPECT_EQ(signs.offset, static_cast<std::size_t>(max_typed_nesting));
}

}  // namespace
}  // namespace cs
