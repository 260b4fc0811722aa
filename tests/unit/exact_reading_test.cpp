// The exact reading of a coefficient line: the tutor's decisions, every
// digit counted.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "exact/exact_reading.hpp"

namespace cs {
namespace {

Rational power_of_ten(int n) {
  const Rational ten = boost::multiprecision::pow(Integer(10), static_cast<unsigned>(n < 0 ? -n : n));
  return n < 0 ? 1 / ten : ten;
}

TEST(ExactReading, FollowsTheTutorsDecisions) {
  const struct {
    std::string line;
    const char* value;  // nullptr: too large or too small to show exactly
  } cases[] = {
      {"3", "3"},
      {"-5", "-5"},
      {"2.5", "5/2"},
      {"-.25e1", "-5/2"},
      {"0.1", "1/10"},
      {"-0", "0"},
      {"", "0"},
      {"abc", "0"},
      // Every digit counts, not only the first 18.
      {"1234567890123456789", "1234567890123456789"},
      {"0.000123456789012345678999", "123456789012345678999/1000000000000000000000000"},
      // Reading stops where the tutor's does.
      {"1.5e1x", "15"},
      {"1.2.3", "6/5"},
      {"1e", "1"},
      {"1d+2", "100"},
      // Only the first text item counts.
      {" 7 , 8", "7"},
      {"\"1,5\"", "1"},
      // Radix forms: the same 16-bit signed value.
      {"&H10", "16"},
      {"&HFFFF", "-1"},
      {"&H10000", "0"},
      {"&H10/&H4", "4"},
      // The fraction rule: n divided by the number after the first slash.
      {"1/3", "1/3"},
      {"2/3/4", "2/3"},
      {"1/0.011", "1000/11"},
      {"-4/6", "-2/3"},
      {"1/", "1"},  // dividing by 0 faults: n is kept
      {"1/0", "1"},
      {"0/0", "0"},
      {"5/abc", "5"},
      // A store that faults keeps the value the run started with, 0.
      {"1e400", "0"},
      {"-1e400", "0"},
      {"1e400/1e300", "0"},
      {"1.8e308", "0"},
      {"1e-4933", "0"},  // the reading itself faults
      // A division whose store faults keeps n.
      {"3/1e-4933", "3"},
      {"6/1e-400", "6"},
      {"5/1e-5000", "5"},  // the flushed divisor reads 0
      // Saturated or flushed texts are not shown.
      {"1e5000", nullptr},
      {"-1e5000", nullptr},
      {"1e5000/2", nullptr},
      {"1e-5000", nullptr},
      {"2/1e5000", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<Rational> value = read_exact_coefficient(c.line);
    EXPECT_EQ(value ? rational_text(*value) : "(not shown)", c.value ? c.value : "(not shown)")
        << c.line;
  }
}

TEST(ExactReading, NothingIsRoundedToADouble) {
  // The tutor stores these as double; the exact view keeps them.
  EXPECT_EQ(read_exact_coefficient("1e-400"), power_of_ten(-400));
  EXPECT_EQ(read_exact_coefficient("1e-200/1e200"), power_of_ten(-400));
  EXPECT_EQ(read_exact_coefficient("1e308"), power_of_ten(308));
  // The tutor's n underflows to 0 in its store and 0 / d is 0; the exact
  // view divides the exact n.
  EXPECT_EQ(read_exact_coefficient(".1e-431/1e-431"), Rational(1, 10));
  EXPECT_EQ(read_exact_coefficient("-1.5e-4931"), -15 * power_of_ten(-4932));
  // 249 digits after the point of a 255-byte line.
  const std::string longest = "." + std::string(249, '9') + "e-300";
  ASSERT_EQ(longest.size(), 255u);
  EXPECT_EQ(read_exact_coefficient(longest), (1 - power_of_ten(-249)) * power_of_ten(-300));
  // 254 of them with the smallest exponent: the tutor's reading needs
  // 10^4950 and faults, so the value stays 0.
  EXPECT_EQ(read_exact_coefficient("." + std::string(248, '9') + "e-4932"), 0);
}

}  // namespace
}  // namespace cs
