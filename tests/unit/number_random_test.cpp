// Randomized comparison of the number forms against exact references.
//
// Formatting is compared with the correctly rounded 15-digit form of the
// exact binary value (big-integer arithmetic); reading with the C library's
// correctly rounded strtold and strtod. The house algorithm differs from
// them only in cases it explains, and each case is put in its class:
//
//   formatting
//     straddle   - the exact value lies within 2 units of the 18th digit of
//                  a half-way point of the 15-digit grid; the scaled 18-digit
//                  integer, which carries the roundings of the power, of the
//                  scaling and of the integer roundings, lands on the other
//                  side, so the 15th digit is one unit off.
//   reading (extended result)
//     dropped    - more than 18 significant digits; the result is the
//                  correctly rounded value of the first 18.
//     power      - the power 10^|k| (|k| > 27) is not exact; the product or
//                  quotient is rounded twice and lies a few steps of the last
//                  place from the correctly rounded value.
//   reading (stored double)
//     double rounding - the extended result is right but rounding it to
//                  double differs from rounding the decimal value directly.
//     via extended    - the extended result differs (a class above) and
//                  that carries into the double.
//
// Anything else fails the test. The counts are printed; the default size
// runs in a few seconds, CS_NUMBER_CASES=1000000 gives the long run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "numbers/number_to_text.hpp"
#include "numbers/text_to_number.hpp"
#include "support/exact_decimal.hpp"
#include "support/extended_bits.hpp"

namespace cs {
namespace {

long cases_per_population() {
  if (const char* env = std::getenv("CS_NUMBER_CASES")) return std::max(1L, std::atol(env));
  return 20000;
}

struct Tally {
  std::map<std::string, long> counts;
  void add(const std::string& cls) { ++counts[cls]; }
  void print(const char* title) const {
    std::printf("  %s:", title);
    for (const auto& [name, n] : counts) std::printf(" %s=%ld", name.c_str(), n);
    std::printf("\n");
  }
};

// -------------------------------------------------------------- formatting

struct Digits {
  std::uint64_t digits;
  int exponent;
};
bool operator==(Digits a, Digits b) { return a.digits == b.digits && a.exponent == b.exponent; }

// The 15-digit value one unit of the last digit above.
Digits next_up(Digits d) {
  if (d.digits == 999999999999999ull) return {100000000000000ull, d.exponent + 1};
  return {d.digits + 1, d.exponent};
}

// Compares a positive finite extended value with the exact reference and
// returns its class; "unexplained" fails the caller.
std::string classify_format(Extended x, long double* worst_distance) {
  const DecimalDigits got = decimal_digits(x);
  const exact::ReferenceDigits ref = exact::reference_digits(
      x.significand(), x.exponent_field() - Extended::exponent_bias - 63);
  const Digits a{got.digits, got.exponent}, r{ref.digits, ref.exponent};
  if (a == r) return "match";
  const bool adjacent = next_up(a) == r || next_up(r) == a;
  if (adjacent && ref.within_of_half(2)) {
    *worst_distance = std::max(*worst_distance, exact::approximate(ref.distance_to_half));
    return "straddle";
  }
  ADD_FAILURE() << "unexplained form of " << pattern_text(x) << ": got " << got.digits << "e"
                << got.exponent << ", exact " << ref.digits << "e" << ref.exponent;
  return "unexplained";
}

Extended random_double(std::mt19937_64& rng) {
  for (;;) {
    std::uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v) && v != 0) return Extended::from_double(std::fabs(v));
  }
}

Extended random_extended(std::mt19937_64& rng) {
  const auto field = static_cast<std::uint16_t>(1 + rng() % 0x7FFE);
  return Extended::from_bits(field, rng() | (std::uint64_t{1} << 63));
}

// A value a few steps of the last place from a half-way point of the
// 15-digit grid (or, with `power`, from a power of ten).
Extended random_near_decimal(std::mt19937_64& rng, bool power, bool double_range) {
  char text[64];
  const int exponent = double_range ? static_cast<int>(rng() % 600) - 300
                                    : static_cast<int>(rng() % 9800) - 4900;
  if (power) {
    std::snprintf(text, sizeof text, "1e%d", exponent);
  } else {
    const std::uint64_t g = 100000000000000ull + rng() % 900000000000000ull;
    std::snprintf(text, sizeof text, "%llu5e%d", static_cast<unsigned long long>(g), exponent);
  }
  long double v = std::strtold(text, nullptr);
  const int steps = static_cast<int>(rng() % 7) - 3;
  for (int i = 0; i < std::abs(steps); ++i) v = std::nextafterl(v, steps < 0 ? 0.0L : HUGE_VALL);
  return from_long_double(v);
}

TEST(NumberRandom, FormsMatchTheExactDigitsOrAnExplainedClass) {
  if (!long_double_is_extended) GTEST_SKIP() << "the references need the x87 long double";
  const long n = cases_per_population();
  std::mt19937_64 rng(20240601);
  std::printf("number_to_text against exact 15-digit rounding, %ld cases per population\n", n);
  struct Population {
    const char* name;
    Extended (*draw)(std::mt19937_64&);
  };
  const Population populations[] = {
      {"random doubles", random_double},
      {"random extended", random_extended},
      {"near 15-digit half-way points (double range)",
       [](std::mt19937_64& g) { return random_near_decimal(g, false, true); }},
      {"near 15-digit half-way points (extended range)",
       [](std::mt19937_64& g) { return random_near_decimal(g, false, false); }},
      {"near powers of ten",
       [](std::mt19937_64& g) { return random_near_decimal(g, true, false); }},
  };
  for (const Population& p : populations) {
    Tally tally;
    long double worst = 0;
    for (long i = 0; i < n; ++i) {
      const Extended x = p.draw(rng);
      if (x.exponent_field() == 0) continue;  // shown as zero by definition
      tally.add(classify_format(x, &worst));
    }
    tally.print(p.name);
    if (worst > 0) std::printf("    largest straddle distance: %.3Lf units of the 18th digit\n", worst);
  }
}

// Every number is shown within half a unit of its 15th digit, so the value
// its text reads back as shows the same text again; and the shown value
// never decreases as the value grows.
TEST(NumberRandom, FormsReadBackToThemselvesAndGrowWithTheValue) {
  if (!long_double_is_extended) GTEST_SKIP() << "the references need the x87 long double";
  const long n = cases_per_population();
  std::mt19937_64 rng(7);
  std::vector<Extended> values;
  for (long i = 0; i < n; ++i) {
    values.push_back(random_double(rng));
    // Within the reading limits: readable texts and powers in range.
    Extended x = random_extended(rng);
    if (std::fabs(std::log10(std::fabs(to_long_double(x)))) < 4900) values.push_back(x);
    values.push_back(random_near_decimal(rng, i % 2 == 0, true));
  }
  for (const Extended x : values) {
    const NumberText text = number_to_text(x);
    const Checked back = text_to_number(text.view());
    ASSERT_FALSE(back.faulted()) << text.view();
    ASSERT_EQ(number_to_text(back.value()).view(), text.view()) << pattern_text(x);
  }
  std::sort(values.begin(), values.end(),
            [](Extended a, Extended b) { return to_long_double(a) < to_long_double(b); });
  for (std::size_t i = 1; i < values.size(); ++i) {
    const DecimalDigits a = decimal_digits(values[i - 1]), b = decimal_digits(values[i]);
    ASSERT_TRUE(a.exponent < b.exponent || (a.exponent == b.exponent && a.digits <= b.digits))
        << pattern_text(values[i - 1]) << " shows above " << pattern_text(values[i]);
  }
  // Neighbours in the format: the next value up never shows less.
  for (long i = 0; i < n; ++i) {
    const long double v = to_long_double(random_near_decimal(rng, i % 3 == 0, false));
    const DecimalDigits a = decimal_digits(from_long_double(v));
    const DecimalDigits b = decimal_digits(from_long_double(std::nextafterl(v, HUGE_VALL)));
    ASSERT_TRUE(a.exponent < b.exponent || (a.exponent == b.exponent && a.digits <= b.digits))
        << pattern_text(from_long_double(v));
  }
}

// ----------------------------------------------------------------- reading

struct DecimalText {
  std::string text;
  int significant;  // significant digits
  long k;           // exponent applied to the gathered integer
};

// A random decimal text of 1 to `max_digits` digits with a point somewhere
// and an exponent, its value roughly 10^X with X drawn from [low, high].
DecimalText random_decimal(std::mt19937_64& rng, int max_digits, int low, int high) {
  const int digits = 1 + static_cast<int>(rng() % static_cast<unsigned>(max_digits));
  std::string mantissa;
  mantissa += static_cast<char>('1' + rng() % 9);
  for (int i = 1; i < digits; ++i) mantissa += static_cast<char>('0' + rng() % 10);
  const int point = static_cast<int>(rng() % static_cast<unsigned>(digits + 1));
  const int x = low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1));
  const int e = x - point;
  std::string text = mantissa.substr(0, static_cast<std::size_t>(point)) + "." +
                     mantissa.substr(static_cast<std::size_t>(point)) + "e" + std::to_string(e);
  return {text, digits, static_cast<long>(x) - std::min(digits, 18)};
}

// A decimal text that round-trips a double (17 digits) or an extended value
// (21 digits, so digits get dropped).
DecimalText text_of(long double v, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Le", digits - 1, v);
  const std::string text = buffer;
  const long e = std::atol(text.c_str() + text.find('e') + 1);
  return {text, digits, e + 1 - std::min(digits, 18)};
}

// A text of a plain decimal (an optional sign, digits with at most one
// point, an optional exponent) with its count of significant digits and
// the exponent applied to its gathered integer.
DecimalText described(const std::string& text) {
  int significant = 0;
  long whole = 0, zeros_after_point = 0;
  bool point = false;
  std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') {
      point = true;
    } else if (significant > 0 || text[i] != '0') {
      ++significant;
      whole += !point;
    } else {
      zeros_after_point += point;
    }
  }
  const long e = i < text.size() ? std::atol(text.c_str() + i + 1) : 0;
  const long x = (whole > 0 ? whole : -zeros_after_point) + e;
  return {text, significant, x - std::min(significant, 18)};
}

// A whole number of 1 to 19 digits, the first not 0.
DecimalText random_integer(std::mt19937_64& rng) {
  const int digits = 1 + static_cast<int>(rng() % 19);
  std::string text(1, static_cast<char>('1' + rng() % 9));
  for (int i = 1; i < digits; ++i) text += static_cast<char>('0' + rng() % 10);
  return described(text);
}

// A value the tutor shows: n/d, its half or the half's square, as "%.15g".
DecimalText random_tutor_value(std::mt19937_64& rng) {
  const double x = static_cast<double>(static_cast<int>(rng() % 199) - 99) / static_cast<double>(1 + rng() % 12);
  const double v = rng() % 3 == 0 ? x : rng() % 2 == 0 ? x / 2 : (x / 2) * (x / 2);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", v == 0 ? 1.0 : v);
  return described(buffer);
}

// Steps of the last place between two finite values of one sign.
int steps_apart(long double a, long double b) {
  int steps = 0;
  while (a != b && steps < 100) {
    a = std::nextafterl(a, b);
    ++steps;
  }
  return steps;
}

// The text with its significant digits cut to the first 18.
std::string first_18_digits(const std::string& text) {
  std::string out;
  int significant = 0;
  bool exponent = false;
  for (const char c : text) {
    if (c == 'e') exponent = true;
    if (!exponent && c >= '0' && c <= '9') {
      if (significant > 0 || c != '0') ++significant;
      out += significant > 18 ? '0' : c;
    } else {
      out += c;
    }
  }
  return out;
}

void classify_reading(const DecimalText& t, Tally& extended_tally, Tally& double_tally,
                      std::map<int, long>& power_steps) {
  const Checked got = text_to_number(t.text);
  ASSERT_FALSE(got.faulted()) << t.text;
  const long double value = to_long_double(got.value());
  const long double exact = std::strtold(t.text.c_str(), nullptr);
  std::string cls;
  if (got.value().same_bits(from_long_double(exact))) {
    cls = "match";
  } else {
    const long double cut = std::strtold(first_18_digits(t.text).c_str(), nullptr);
    if (t.significant > 18 && value == cut) {
      cls = "dropped";
    } else if (std::labs(t.k) > 27 && steps_apart(value, cut) <= 8) {
      cls = "power";
      ++power_steps[steps_apart(value, cut)];
    } else {
      ADD_FAILURE() << "unexplained reading of " << t.text << ": " << pattern_text(got.value())
                    << ", correctly rounded " << pattern_text(from_long_double(exact));
      cls = "unexplained";
    }
  }
  extended_tally.add(cls);
  // The stored double.
  if (std::fabs(exact) < 1.7e308L) {
    const double stored = to_double(got.value()).value;
    const double direct = std::strtod(t.text.c_str(), nullptr);
    if (stored == direct) {
      double_tally.add("match");
    } else if (cls == "match") {
      ASSERT_EQ(stored, static_cast<double>(exact)) << t.text;
      double_tally.add("double rounding");
    } else {
      double_tally.add("via extended");
    }
  }
}

TEST(NumberRandom, ReadingsMatchTheCLibraryOrAnExplainedClass) {
  if (!long_double_is_extended) GTEST_SKIP() << "the references need the x87 long double";
  const long n = cases_per_population();
  std::mt19937_64 rng(1989);
  std::printf("text_to_number against strtold/strtod, %ld cases per population\n", n);
  struct Population {
    const char* name;
    DecimalText (*draw)(std::mt19937_64&);
  };
  const Population populations[] = {
      {"1-19 digits, double range",
       [](std::mt19937_64& g) { return random_decimal(g, 19, -300, 300); }},
      {"1-19 digits, tutor range",
       [](std::mt19937_64& g) { return random_decimal(g, 19, -6, 8); }},
      {"1-19 digits, extended range",
       [](std::mt19937_64& g) { return random_decimal(g, 19, -4910, 4930); }},
      {"1-255 digits, double range",
       [](std::mt19937_64& g) { return random_decimal(g, 255, -300, 300); }},
      {"1-255 digits, extended range",
       [](std::mt19937_64& g) { return random_decimal(g, 255, -4910, 4930); }},
      {"1-8 digits, exponents to +-30",
       [](std::mt19937_64& g) { return random_decimal(g, 8, -30, 30); }},
      {"whole numbers of 1-19 digits", random_integer},
      {"the tutor's values", random_tutor_value},
      {"17-digit texts of random doubles",
       [](std::mt19937_64& g) { return text_of(to_long_double(random_double(g)), 17); }},
      {"21-digit texts of random extended values", [](std::mt19937_64& g) {
         for (;;) {
           const long double v = to_long_double(random_extended(g));
           if (std::fabs(std::log10(v)) < 4900) return text_of(v, 21);
         }
       }},
  };
  for (const Population& p : populations) {
    Tally extended_tally, double_tally;
    std::map<int, long> power_steps;
    for (long i = 0; i < n; ++i) classify_reading(p.draw(rng), extended_tally, double_tally, power_steps);
    std::printf(" %s\n", p.name);
    extended_tally.print("extended");
    double_tally.print("double");
    if (!power_steps.empty()) {
      std::printf("    power class by steps from the rounded 18 digits:");
      for (const auto& [steps, count] : power_steps) std::printf(" %d:%ld", steps, count);
      std::printf("\n");
    }
  }
}

// The 15 digits and decimal exponent a text of at most 15 significant
// digits stands for.
Digits digits_of_text(const std::string& text) {
  std::uint64_t digits = 0;
  int count = 0, point = 0;
  bool seen_point = false;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') {
      seen_point = true;
    } else if (count > 0 || text[i] != '0') {
      digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
      ++count;
      point += !seen_point;
    } else if (seen_point) {
      --point;
    }
  }
  for (; count < 15; ++count) digits *= 10;
  return {digits, point + std::atoi(text.c_str() + i + 1)};
}

// A text of up to 15 significant digits reads to a value that shows those
// digits: the reading is far closer than half a unit of the 15th digit.
TEST(NumberRandom, FifteenDigitTextsShowTheirOwnDigits) {
  const long n = cases_per_population();
  std::mt19937_64 rng(15);
  for (long i = 0; i < n; ++i) {
    const DecimalText t = random_decimal(rng, 15, -4890, 4900);
    const Checked value = text_to_number(t.text);
    ASSERT_FALSE(value.faulted()) << t.text;
    const DecimalDigits shown = decimal_digits(value.value());
    ASSERT_EQ((Digits{shown.digits, shown.exponent}), digits_of_text(t.text)) << t.text;
  }
}

}  // namespace
}  // namespace cs
