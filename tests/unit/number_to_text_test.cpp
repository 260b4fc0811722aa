/*
 * Checks how extended-precision values become text, and the step below it, which yields fifteen
 * decimal digits, an exponent and a sign. A table pins exact strings, and loops over random
 * integers and exponent fields check general properties such as digits, length and character set.
 * Values with no text form must raise the overflow error instead. The digits are read as a
 * fraction: digits d and exponent e stand for .d times 10^e.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "numbers/number_to_text.hpp"
#include "runtime/program_end.hpp"
#include "support/exact_decimal.hpp"
#include "support/extended_bits.hpp"

namespace cs {
namespace {

// The expected string includes the sign position: a blank for zero and positive values, a minus
// for negative ones.
struct FormCase {
  const char* name;
  Extended value;
  const char* string_form;
};

// The literal is rounded to a double before it gets here, so the tests see the binary value. The
// sum 0.1 + 0.2, for example, arrives slightly above 0.3 and shows as .3 only because fifteen
// digits are kept.
Extended d(double v) { return Extended::from_double(v); }

// The choice of form depends on the places needed after rounding to fifteen digits. 1/30 keeps
// fifteen 3s behind one zero, which would take 16 places, so it turns scientific; 0.05 needs two
// and stays in point form.
const FormCase form_cases[] = {
    {"zero", d(0.0), " 0"},
    {"negative zero", d(-0.0), " 0"},
    {"one", d(1), " 1"},
    {"minus one", d(-1), "-1"},
    {"half", d(0.5), " .5"},
    {"minus a quarter", d(-0.25), "-.25"},
    {"1/3", d(1.0 / 3), " .333333333333333"},
    {"2/3", d(2.0 / 3), " .666666666666667"},
    {"0.1", d(0.1), " .1"},
    {"0.1 + 0.2", d(0.1 + 0.2), " .3"},
    {"0.05", d(0.05), " .05"},
    {"1e-5", d(1e-5), " .00001"},
    {"1/30", d(1.0 / 30), " 3.33333333333333E-2"},
    {"1e-15", d(1e-15), " .000000000000001"},
    {"1.5e-15", d(1.5e-15), " 1.5E-15"},
    {"1e-16", d(1e-16), " 1E-16"},
    {"1234567.125", d(1234567.125), " 1234567.125"},
    {"1e14", d(1e14), " 100000000000000"},
    {"999999999999999", d(999999999999999.0), " 999999999999999"},
    {"999999999999999.5", d(999999999999999.5), " 1E+15"},
    {"1e15", d(1e15), " 1E+15"},
    {"1e16", d(1e16), " 1E+16"},
    {"1e17", d(1e17), " 1E+17"},
    {"123456789012345678", d(123456789012345678.0), " 1.23456789012346E+17"},
    {"tie at the 16th digit", d(123456789012344.5), " 123456789012345"},
    {"largest double below 1", d(1 - 0x1p-53), " 1"},
    {"1e100", d(1e100), " 1E+100"},
    {"largest double", d(DBL_MAX), " 1.79769313486232E+308"},
    {"smallest subnormal double", d(0x1p-1074), " 4.94065645841247E-324"},
    {"2^-1075 as an extended value", Extended::from_bits(16383 - 1075, std::uint64_t{1} << 63),
     " 2.47032822920623E-324"},
    {"2^-681", d(0x1p-681), " 9.96719495109757E-206"},
    // Beyond the double range, the extended format on its own.
    {"largest extended", Extended::from_bits(0x7FFE, ~std::uint64_t{0}),
     " 1.18973149535723E+4932"},
    {"smallest normal extended", Extended::from_bits(0x0001, std::uint64_t{1} << 63),
     " 3.36210314311209E-4932"},
    {"1e4000", Extended::from_bits(0x73E6, 0xD1BA8323FE558C61), " 1E+4000"},
    {"longest form", Extended::from_bits(0x8C17, 0xC0E391AB744C8EB6), "-1.23456789012345E-4000"},
    {"1e400", Extended::from_bits(0x452F, 0xDA763FC8CB9FF9E6), " 1E+400"},
    {"-1e-400", Extended::from_bits(0xBACE, 0x95FE7E07C91EFAFA), "-1E-400"},
    // A zero exponent field is zero: extended subnormals and the
    // pseudo-denormals (integer bit set) alike, of either sign.
    {"smallest extended subnormal", Extended::from_bits(0x0000, 1), " 0"},
    {"negative extended subnormal", Extended::from_bits(0x8000, 0x7FFFFFFFFFFFFFFF), " 0"},
    {"pseudo-denormal", Extended::from_bits(0x0000, std::uint64_t{1} << 63), " 0"},
    // The point form reaches 15 places behind the point, then scientific.
    {"123.456", d(123.456), " 123.456"},
    {"1.25e-13", d(1.25e-13), " .000000000000125"},
    {"1.255e-13", d(1.255e-13), " 1.255E-13"},
    {"123456789.012345", d(123456789.012345), " 123456789.012345"},
    {"1e-2 rounded from 0.00999999999999999999", d(0.0099999999999999999), " .01"},
    {"large integer with zeros", d(120000000000000.0), " 120000000000000"},
    {"2^63", d(0x1p63), " 9.22337203685478E+18"},
};

class StringForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(StringForm, MatchesTheTable) {
  const FormCase& c = GetParam();
  EXPECT_EQ(number_to_text(c.value), c.string_form);
}

INSTANTIATE_TEST_SUITE_P(Table, StringForm, ::testing::ValuesIn(form_cases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores here, so
                           // other characters become underscores: "1e-5" turns into 1e_5. Names in
                           // the table must stay distinct after this replacement, since duplicate
                           // test names are rejected.
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

TEST(DecimalDigits, ReadsTheFifteenDigitsOffOneInteger) {
  // The double nearest 0.1: N = 100000000000000006, digit 16 is 0.
  DecimalDigits r = decimal_digits(d(0.1));
  EXPECT_EQ(r.digits, 100000000000000u);
  // Exponent 0 goes with .1 because the point stands before the first digit: .100000000000000
  // times 10^0.
  EXPECT_EQ(r.exponent, 0);
  EXPECT_FALSE(r.negative);

  r = decimal_digits(d(-123456789012344.5));
  // The value is an exact tie, and the fifteen digits kept end in an even 4. The expected 5
  // therefore shows rounding away from zero; rounding to even would have left the 4.
  EXPECT_EQ(r.digits, 123456789012345u);
  EXPECT_EQ(r.exponent, 15);
  EXPECT_TRUE(r.negative);

  // All nines carry out into a new leading digit.
  r = decimal_digits(d(9999999999999995.0));
  // Doubles above 2^53 are even integers, so the literal is stored as 9999999999999996. Its 16th
  // digit rounds the fifteen nines up to 10^16, which is .1 times 10^17.
  EXPECT_EQ(r.digits, 100000000000000u);
  EXPECT_EQ(r.exponent, 17);

  // Zero (and negative zero): no digits, exponent 1, not negative.
  for (const Extended z : {d(0.0), d(-0.0), Extended::from_bits(0x8000, 5)}) {
    // The last value is a negative extended subnormal; it must lose its sign and digits just as
    // the true zeros do.
    r = decimal_digits(z);
    EXPECT_EQ(r.digits, 0u);
    EXPECT_EQ(r.exponent, 1);
    EXPECT_FALSE(r.negative);
  }
}

TEST(NumberText, IntegersBelowTenToTheFifteenShowTheirOwnDigits) {
  // Shown from their bits, without the scaling: the same text as the
  // digits the scaling gives (decimal_digits), and the integer's own.
  std::mt19937_64 rng(15);
  std::vector<std::uint64_t> integers = {1, 2, 9, 10, 99, 100, 4096, 999999999999999, 562949953421311};
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + static_cast<int>(rng() % 15);
    std::uint64_t limit = 1;
    for (int k = 0; k < digits; ++k) limit *= 10;
    // Draws from 1 to limit - 1, so at most fifteen digits. Zero has to stay out, because the loop
    // below that multiplies up to fifteen digits would never end on it.
    integers.push_back(1 + rng() % (limit - 1));
  }
  for (const std::uint64_t n : integers) {
    for (const bool negative : {false, true}) {
      const Extended x = negative ? Extended::from_uint(n).negated() : Extended::from_uint(n);
      const std::string text = (negative ? "-" : " ") + std::to_string(n);
      ASSERT_EQ(number_to_text(x), text);
      const DecimalDigits r = decimal_digits(x);
      std::uint64_t scaled = n;
      while (scaled < 100000000000000u) scaled *= 10;
      // For 4096 the digits are 409600000000000 and the exponent is 4, the count of its own
      // digits.
      ASSERT_EQ(r.digits, scaled) << n;
      ASSERT_EQ(r.exponent, static_cast<int>(std::to_string(n).size())) << n;
      ASSERT_EQ(r.negative, negative) << n;
    }
  }
  // 10^15 and above take the scientific form.
  EXPECT_EQ(number_to_text(Extended::from_uint(1000000000000000)), " 1E+15");
  // This is 2^50 - 1, with sixteen digits; the last one, 3, is rounded away.
  EXPECT_EQ(number_to_text(Extended::from_uint(1125899906842623)), " 1.12589990684262E+15");
}

TEST(DecimalDigits, EstimateOneTooHighIsCorrected) {
  // Far below 1 the decimal-exponent estimate can be one too high; the
  // digits must still come out with a non-zero first digit.
  for (const Extended x : {d(0x1p-681), d(1e-205), Extended::from_bits(0x0C17, 0x9C3D73864F3805C0),
                           Extended::from_bits(0x0001, std::uint64_t{1} << 63)}) {
    // The lower bound 10^14 is the smallest fifteen-digit number, so a leading zero digit fails
    // here.
    EXPECT_GE(decimal_digits(x).digits, 100000000000000u) << pattern_text(x);
  }
  EXPECT_EQ(decimal_digits(d(1e-205)).exponent, -204);
}

TEST(NumberText, ValuesWithoutATextFormAreError6) {
  // Two kinds are refused: exponent field 0x7FFF with any of these significands, and a non-zero
  // field whose top significand bit is clear. A zero field is different: it shows as 0, whatever
  // the significand.
  const Extended refused[] = {
      Extended::from_bits(0x7FFF, std::uint64_t{1} << 63),       // +infinity
      Extended::from_bits(0xFFFF, std::uint64_t{1} << 63),       // -infinity
      Extended::from_bits(0x7FFF, 0xC000000000000000),           // quiet NaN
      Extended::from_bits(0x7FFF, 0x8000000000000001),           // signalling NaN
      Extended::from_bits(0x7FFF, 0),                            // pseudo-infinity
      Extended::from_bits(0x7FFF, 0x4000000000000000),           // pseudo-NaN
      Extended::from_bits(0x3FFF, 0x4000000000000000),           // unnormal
      Extended::from_bits(0xC000, 0),                            // unnormal zero significand
  };
  for (const Extended x : refused) {
    try {
      (void)number_to_text(x);
      // Reached only when the conversion returns normally, so a missing error cannot pass
      // unnoticed.
      ADD_FAILURE() << "no error for " << pattern_text(x);
    } catch (const RuntimeErrorRaised& e) {
      EXPECT_EQ(e.number, error_overflow) << pattern_text(x);
    }
  }
}

TEST(StripLeadingBlanks, RemovesOnlyTheLeadingRunOfBlanks) {
  EXPECT_EQ(strip_leading_blanks(" .5"), ".5");
  EXPECT_EQ(strip_leading_blanks("-.25"), "-.25");
  EXPECT_EQ(strip_leading_blanks("   "), "");
  EXPECT_EQ(strip_leading_blanks(""), "");
  // A tab is not a blank, so it ends the run at once and the space behind it stays.
  EXPECT_EQ(strip_leading_blanks("\t 5"), "\t 5");
  EXPECT_EQ(strip_leading_blanks("  5 "), "5 ");
}

TEST(NumberText, StaysWithinItsLengthAndCharacters) {
  // Every exponent field with a few significands; forms are at most 22
  // characters in the double range and 23 beyond it.
  for (unsigned field = 1; field < 0x7FFF; ++field) {
    // Field 0 is left out because it shows as " 0" and would fail the minus check; 0x7FFF is left
    // out because it raises an error.
    for (const std::uint64_t s : {0x8000000000000000ull, 0xFFFFFFFFFFFFFFFFull,
                                  0xC90FDAA22168C235ull, 0x8000000000000401ull}) {
      // Setting the sign bit makes each value negative, which is why the first byte must be a
      // minus.
      const Extended x = Extended::from_bits(static_cast<std::uint16_t>(0x8000 | field), s);
      const NumberText t = number_to_text(x);
      const bool in_double_range = field >= 16383 - 1074 && field <= 16383 + 1023;
      // The longest form has a sign, one digit, the point, fourteen digits, E and the exponent's
      // sign, 19 characters in all. Three exponent digits make 22, four make 23.
      ASSERT_LE(t.length, in_double_range ? 22 : 23) << pattern_text(x);
      ASSERT_EQ(t.view().find_first_not_of(" -+.E0123456789"), std::string_view::npos);
      ASSERT_EQ(t.bytes[0], '-');
    }
  }
}

}  // namespace
}  // namespace cs
