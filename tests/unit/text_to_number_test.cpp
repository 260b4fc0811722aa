#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/decimal_scaling.hpp"
#include "numbers/text_to_number.hpp"
#include "runtime/platform.hpp"
#include "runtime/extended_soft/soft_extended.hpp"
#include "runtime/guarded_store.hpp"
#include "support/extended_bits.hpp"

namespace cs {
namespace {

struct ReadCase {
  const char* text;
  std::uint16_t sign_exponent;
  std::uint64_t significand;
};

constexpr std::uint16_t negative = 0x8000;
constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;

// Expected patterns: the exact value of the text (its first 18 significant
// digits) rounded once to the extended format, except where noted.
const ReadCase read_cases[] = {
    // Nothing to read: zero, negative after a minus sign.
    {"", 0, 0},
    {"+", 0, 0},
    {"abc", 0, 0},
    {"e5", 0, 0},
    {".", 0, 0},
    {"-", negative, 0},
    {"-x", negative, 0},
    {"-0", negative, 0},
    {"-.", negative, 0},
    {"\r5", 0, 0},  // only blank, tab and line feed are passed over
    {"- 5", negative, 0},
    // All-zero digits: zero whatever the exponent.
    {"0e99999", 0, 0},
    {"-000.000e-20", negative, 0},
    // Reading stops at the first byte that does not fit.
    {"3/4", 0x4000, 0xC000000000000000},
    {"12abc", 0x4002, 0xC000000000000000},
    {"1 2", 0x3FFF, top_bit},
    {"1.2.3", 0x3FFF, 0x999999999999999A},
    {".5", 0x3FFE, top_bit},
    {"5.", 0x4001, 0xA000000000000000},
    {"007", 0x4001, 0xE000000000000000},
    {"0.05", 0x3FFA, 0xCCCCCCCCCCCCCCCD},
    {"00.0012", 0x3FF5, 0x9D495182A9930BE1},
    {"0.1", 0x3FFB, 0xCCCCCCCCCCCCCCCD},
    {"-0.1", negative | 0x3FFB, 0xCCCCCCCCCCCCCCCD},
    {" \t\n42", 0x4004, 0xA800000000000000},
    {"-9.75E2x", negative | 0x4008, 0xF3C0000000000000},
    // Exponents: E, e, D or d, a sign, digits; none gives exponent 0.
    {"1e3", 0x4008, 0xFA00000000000000},
    {"1E+3", 0x4008, 0xFA00000000000000},
    {"1d3", 0x4008, 0xFA00000000000000},
    {"1D3", 0x4008, 0xFA00000000000000},
    {"+.5e+1", 0x4001, 0xA000000000000000},
    {"2.5e-1", 0x3FFD, top_bit},
    {"1e", 0x3FFF, top_bit},
    {"1e-x", 0x3FFF, top_bit},
    {"1e+", 0x3FFF, top_bit},
    // Digits after the 18th are dropped, not rounded, but still counted.
    {"1234567890123456789", 0x403B, 0x891087A3EF4C0860},  // 1234567890123456780
    {"12345678901234567890123", 0x4048, 0xA750AD939D9C5039},
    {"0.000123456789012345678999", 0x3FF2, 0x81742DF0C05BA1FA},
    // The power 10^31 is built as 10^7 * C0 * C1 with a rounding, so the
    // quotient is one step above the correctly rounded 1.5e-30
    // (0x3F9B:F3638FF30D1F7A4A); likewise 10^33 = 10 * C2 gives 1e33 one
    // step above the nearest value (...305).
    {"1.5e-30", 0x3F9B, 0xF3638FF30D1F7A4B},
    {"1e33", 0x406C, 0xC5371912364CE306},
    // The limits of the decimal exponent X = p + e.
    {"1e5000", 0x407E, top_bit},  // 2^127
    {"-1e5000", negative | 0x407E, top_bit},
    {"1e4932", 0x407E, top_bit},  // X = 4933
    {".1e4933", 0x407E, top_bit},
    {"1e99999", 0x407E, top_bit},  // the exponent stops growing at 9999
    {"1e-5000", 0, 0},
    {"-1e-5000", negative, 0},
    {"1e-99999", 0, 0},
    {"1e4931", 0x7FFB, 0xAC23C22116CBF8A4},
    // Radix forms: a 16-bit pattern read as signed.
    {"&H1F", 0x4003, 0xF800000000000000},
    {"&h1f", 0x4003, 0xF800000000000000},
    {"&HFFFF", negative | 0x3FFF, top_bit},
    {"&H8000", negative | 0x400E, top_bit},
    {"&H7FFF", 0x400D, 0xFFFE000000000000},
    {"&H10000", 0, 0},
    {"&HFFFF0", 0, 0},
    {"&17", 0x4002, 0xF000000000000000},
    {"&O17", 0x4002, 0xF000000000000000},
    {"&Q17", 0x4002, 0xF000000000000000},
    {"&q17", 0x4002, 0xF000000000000000},
    {"&B101", 0x4001, 0xA000000000000000},
    {"&B2", 0, 0},
    {"&8", 0, 0},
    {"&H", 0, 0},
    {"&", 0, 0},
    {"&HzZ", 0, 0},
    {"&H1G", 0x3FFF, top_bit},
    {" &H10", 0x4003, top_bit},
    {"-&H10", negative, 0},
    {"&177777", negative | 0x3FFF, top_bit},
    {"&B1111111111111111", negative | 0x3FFF, top_bit},
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadNumber : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumber, GivesThePattern) {
  const ReadCase& c = GetParam();
  const Checked r = text_to_number(c.text);
  ASSERT_FALSE(r.faulted());
  EXPECT_PRED2(same_pattern, r.value(), Extended::from_bits(c.sign_exponent, c.significand));
}

INSTANTIATE_TEST_SUITE_P(Table, ReadNumber, ::testing::ValuesIn(read_cases));

TEST(ReadNumberLimits, PowersBeyondTheRangeFaultJustAboveTheSmallestExponent) {
  // k = X - min(n, 18) needs 10^|k|; 10^4933 and beyond overflow.
  for (const char* text : {"1e-4933", "-1e-4933", "123456789012345678e-4950",
                           ".123456789012345678e-4915", "1.5e-4932", "-12345678901234567890e-4952"}) {
    const Checked r = text_to_number(text);
    EXPECT_TRUE(r.faulted()) << text;
    EXPECT_EQ(r.error(), error_overflow) << text;
    // The whole result is the reading of the parts, a fault's value too.
    EXPECT_PRED2(same_pattern, r.value(), number_from_parts(text, read_number_parts(text)).value()) << text;
  }
  // One place less and the power is in range; the values are tiny but not
  // zero (1e-4932 is an extended subnormal).
  for (const char* text : {"1e-4932", ".123456789012345678e-4914", "5e-4932"}) {
    const Checked r = text_to_number(text);
    ASSERT_FALSE(r.faulted()) << text;
    EXPECT_FALSE(r.value().is_zero()) << text;
    EXPECT_LT(r.value().exponent_field(), 60) << text;
  }
  EXPECT_EQ(text_to_number("1e-4932").value().exponent_field(), 0);
  // X <= -4933 is zero without building a power.
  EXPECT_FALSE(text_to_number("1e-4934").faulted());
}

TEST(ReadNumberLimits, TheGuardedStoreTakesTheResult) {
  GuardedStore store;
  double a = 7;
  EXPECT_TRUE(store.store(a, text_to_number("1234567890123456789")));
  EXPECT_EQ(a, 1234567890123456768.0);
  EXPECT_TRUE(store.store(a, text_to_number("0.1")));
  EXPECT_EQ(a, 0.1);
  // The fault of the reading itself: nothing stored, pending error 6.
  EXPECT_FALSE(store.store(a, text_to_number("1e-4933")));
  EXPECT_EQ(a, 0.1);
  EXPECT_EQ(store.pending_error(), error_overflow);
  // A valid extended value beyond the double range faults in the store.
  GuardedStore second;
  double b = 0;
  EXPECT_FALSE(second.store(b, text_to_number("1e400")));
  EXPECT_EQ(b, 0);
  EXPECT_EQ(second.pending_error(), error_overflow);
}

TEST(ReadNumberLimits, LongTextsAreCountedNotRejected) {
  // 5000 digits before the point: X = 5000, the 2^127 limit.
  EXPECT_PRED2(same_pattern, text_to_number(std::string(5000, '9')).value(),
               Extended::from_bits(0x407E, top_bit));
  // 5000 zeros after the point: X = -5000, zero.
  EXPECT_PRED2(same_pattern, text_to_number("." + std::string(5000, '0') + "1").value(),
               Extended{});
  // A digit count far past 18 with a balancing exponent.
  EXPECT_PRED2(same_pattern, text_to_number("1" + std::string(4000, '0') + "e-4000").value(),
               Extended::from_uint(1));
}

// The reading as its definition puts it, with nothing taken from the
// patterns and every rounding done by the software arithmetic: the first 18
// significant digits as an integer m, the decimal exponent X of
// 0.d1d2... x 10^X, the limits on X, and m times or over the power 10^|k|
// that scale_by_power_of_ten builds from 1 (10^(|k| mod 8) times the
// constants of the set bits of |k| div 8, lowest first; past 10^4096, C9
// times the rest), rounded once.
Checked reading_by_definition(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string significant;
  long whole = 0, zeros_after_point = 0;
  bool point = false, any_digit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      any_digit = true;
      if (significant.empty() && c == '0') {
        zeros_after_point += point;
        continue;
      }
      significant += c;
      whole += !point;
    } else {
      break;
    }
  }
  long exponent = 0;
  if (any_digit && i < text.size() && std::string_view("eEdD").find(text[i]) != std::string_view::npos) {
    ++i;
    bool minus = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      exponent = std::min(exponent * 10 + (text[i] - '0'), 9999L);
    }
    if (minus) exponent = -exponent;
  }
  const auto with_sign = [negative](Extended v) { return negative ? v.negated() : v; };
  if (significant.empty()) return Checked(with_sign(Extended{}));
  const long x = (whole > 0 ? whole : -zeros_after_point) + exponent;
  if (x >= 4933) return Checked(with_sign(Extended::from_bits(Extended::exponent_bias + 127, top_bit)));
  if (x <= -4933) return Checked(with_sign(Extended{}));
  const std::string kept = significant.substr(0, 18);
  const long k = x - static_cast<long>(kept.size());
  const Extended m = Extended::from_uint(std::stoull(kept));
  if (k == 0) return Checked(with_sign(m));
  const auto walked = [](unsigned n) {
    std::uint64_t small = 1;
    for (unsigned j = 0; j < n % 8; ++j) small *= 10;
    Rounded p{Extended::from_uint(small), fault_none};
    for (unsigned j = 0; j < 10; ++j) {
      if ((n >> 3 >> j & 1u) == 0) continue;
      const Rounded r = soft::multiply(p.value, scaling_constants[j]);
      p = {r.value, p.faults | r.faults};
    }
    if (n >> 3 >= 1024) p.faults |= fault_overflow;
    return p;
  };
  const auto magnitude = static_cast<unsigned>(k < 0 ? -k : k);
  Rounded power = walked(magnitude);
  if (magnitude > 4096) {
    const Rounded rest = walked(magnitude - 4096);
    const Rounded r = soft::multiply(scaling_constants[9], rest.value);
    power = {r.value, rest.faults | r.faults};
  }
  const Rounded r = k < 0 ? soft::divide(m, power.value) : soft::multiply(m, power.value);
  const unsigned faults = power.faults | r.faults;
  if (faults != fault_none) return Checked::failed(classify_faults(faults, false));
  return Checked(with_sign(r.value));
}

// Reads a text held in a heap block of exactly its size, so that a window
// that read past its end would be caught under the address sanitizer.
Checked read_exactly(const std::string& t) {
  const std::unique_ptr<char[]> block(new char[t.size()]);
  std::memcpy(block.get(), t.data(), t.size());
  return text_to_number(std::string_view(block.get(), t.size()));
}

// Texts of every kind the readers meet, each read as its definition puts
// it, bit for bit, and as its parts read: texts of each length from 1 to
// 255 digits (the longest line), short decimals with and without an
// exponent, whole numbers, the tutor's values and the shortest texts of
// random doubles.
TEST(ReadNumberByDefinition, EveryKindAndLengthOfText) {
  std::mt19937_64 rng(255);
  std::vector<std::string> texts;
  const auto digits_text = [&rng](int digits, int point) {
    std::string t;
    for (int d = 0; d < digits; ++d) {
      if (d == point) t += '.';
      t += static_cast<char>('0' + rng() % 10);
    }
    return t;
  };
  const auto sign = [&rng] { return std::string(rng() % 4 == 0 ? "-" : rng() % 8 == 0 ? "+" : ""); };
  for (int length = 1; length <= 255; ++length) {
    for (int n = 0; n < 64; ++n) {
      std::string t = sign() + digits_text(length, static_cast<int>(rng() % static_cast<unsigned>(length + 1)));
      switch (rng() % 4) {
        case 0: t += "e" + std::to_string(static_cast<int>(rng() % 81) - 40); break;
        case 1: t += "E" + std::to_string(static_cast<int>(rng() % 9901) - 4950); break;
        default: break;
      }
      texts.push_back(t);
    }
  }
  for (int n = 0; n < 20000; ++n) {
    const int digits = 1 + static_cast<int>(rng() % 8);
    std::string t = digits_text(digits, static_cast<int>(rng() % static_cast<unsigned>(digits + 1)));
    t[t.find_first_of("0123456789")] = static_cast<char>('1' + rng() % 9);
    if (n % 3 == 1) t += "e" + std::to_string(static_cast<int>(rng() % 61) - 30);
    if (n % 3 == 2) t += "e" + std::to_string(static_cast<int>(rng() % 601) - 300);
    texts.push_back(sign() + t);
  }
  for (int n = 0; n < 5000; ++n) {
    texts.push_back(sign() + std::to_string(rng() >> (rng() % 64)));
  }
  char buffer[40];
  for (int numerator = -99; numerator <= 99; ++numerator) {
    for (int denominator = 1; denominator <= 12; ++denominator) {
      const double x = static_cast<double>(numerator) / denominator;
      for (const double v : {x, x / 2, (x / 2) * (x / 2)}) {
        std::snprintf(buffer, sizeof buffer, "%.15g", v);
        texts.push_back(buffer);
      }
    }
  }
  for (int n = 0; n < 20000; ++n) {
    const double d = std::bit_cast<double>(rng());
    if (d != d) continue;
    *std::to_chars(buffer, buffer + sizeof buffer, d).ptr = '\0';
    texts.push_back(buffer);
  }
  for (const std::string& text : texts) {
    const Checked got = read_exactly(text);
    const Checked expected = reading_by_definition(text);
    ASSERT_EQ(got.faulted(), expected.faulted()) << text;
    if (got.faulted()) {
      ASSERT_EQ(got.error(), expected.error()) << text;
    } else {
      ASSERT_PRED2(same_pattern, got.value(), expected.value()) << text;
    }
    const Checked by_parts = number_from_parts(text, read_number_parts(text));
    ASSERT_EQ(by_parts.faulted(), got.faulted()) << text;
    ASSERT_PRED2(same_pattern, by_parts.value(), got.value()) << text;
  }
}

// The usual texts are read through eight-byte windows; twenty leading
// zeros send the same text through the long reading, which must give the
// same value. Each text sits in a heap block of exactly its size.
TEST(ReadNumberWindows, GiveWhatTheDigitByDigitReadingGives) {
  std::mt19937_64 rng(21);
  for (int i = 0; i < 100000; ++i) {
    std::string body;
    const int digits = static_cast<int>(rng() % 22);
    const int point = static_cast<int>(rng() % static_cast<unsigned>(digits + 2));
    for (int d = 0; d < digits; ++d) {
      if (d == point) body += '.';
      body += static_cast<char>(rng() % 3 == 0 ? '0' : '0' + rng() % 10);
    }
    if (rng() % 3 == 0) {
      // Small exponents, and ones across the whole table of powers.
      const int exponent = rng() % 2 ? static_cast<int>(rng() % 80) - 40 : static_cast<int>(rng() % 8400) - 4200;
      body += (rng() % 2 ? "e" : "D") + std::to_string(exponent);
    }
    if (rng() % 4 == 0) body += "x9."[rng() % 3];
    const std::string sign = rng() % 3 == 0 ? "-" : rng() % 5 == 0 ? "+" : "";
    const Checked fast = read_exactly(sign + body);
    const Checked slow = read_exactly(sign + std::string(20, '0') + body);
    ASSERT_EQ(fast.faulted(), slow.faulted()) << sign + body;
    ASSERT_PRED2(same_pattern, fast.value(), slow.value()) << sign + body;
    // The one-pass reading of the usual text is the reading of its parts.
    const std::string text = sign + body;
    const Checked by_parts = number_from_parts(text, read_number_parts(text));
    ASSERT_EQ(fast.faulted(), by_parts.faulted()) << text;
    ASSERT_PRED2(same_pattern, fast.value(), by_parts.value()) << text;
  }
}

// An exponent that ends the text is read from its end; every other shape
// reads as forward reading gives it: each text reads as its plain form.
TEST(ReadNumberExponents, EachShapeReadsAsItsPlainForm) {
  const struct {
    const char* text;
    const char* plain;
  } cases[] = {
      {"12x34", "12"},       {"1ee5", "1"},        {"1e+-5", "1"},      {"5e00004", "5e4"},
      {"5e0004", "5e4"},     {"5e12345", "5e9999"}, {"2e-3.5", "2e-3"}, {"7d+12 ", "7e12"},
      {"3E0", "3"},          {"-4.5e-7", "-45e-8"}, {".5e1", "5"},      {"9.e2", "900"},
      {"1.25e+2x", "125"},   {"8 e5", "8"},         {"6-7", "6"},       {"1e5e5", "1e5"},
  };
  for (const auto& c : cases) {
    const Checked got = read_exactly(c.text);
    const Checked plain = read_exactly(c.plain);
    ASSERT_FALSE(got.faulted()) << c.text;
    EXPECT_PRED2(same_pattern, got.value(), plain.value()) << c.text;
    EXPECT_PRED2(same_pattern, got.value(), reading_by_definition(c.text).value()) << c.text;
  }
}

// A product whose top 65 bits are all ones rounds up out of its top bit
// into the next binade. For each power of the table the one integer n (a
// multiple of 16, so that n / 16 has at most 18 digits) with n times the
// power's significand s in [2^127 - 2^62, 2^127) is found where there is
// one; the text of n / 16 with that exponent must read as the reading
// through its parts does, which rounds the same product its own way.
TEST(ReadNumberRounding, AProductCarriedOutOfItsTopBit) {
  using platform::uint128;
  int found = 0;
  for (unsigned k = 1; k <= power_table_top; ++k) {
    const std::uint64_t s = power_table.values[k].significand();
    const uint128 low = (uint128{1} << 127) - (uint128{1} << 62);
    uint128 n = (low + s - 1) / s;
    n = (n + 15) / 16 * 16;
    if (n * s >= uint128{1} << 127 || n >> 64 != 0) continue;
    const std::uint64_t m = static_cast<std::uint64_t>(n) / 16;
    if (m >= 1000000000000000000u) continue;
    const std::string text = std::to_string(m) + "e" + std::to_string(k);
    const Checked fast = text_to_number(text);
    const Checked by_parts = number_from_parts(text, read_number_parts(text));
    ASSERT_FALSE(fast.faulted()) << text;
    ASSERT_PRED2(same_pattern, fast.value(), by_parts.value()) << text;
    // Rounded up to a power of two: the significand's top bit alone.
    ASSERT_EQ(fast.value().significand(), top_bit) << text;
    ++found;
  }
  EXPECT_GT(found, 20);
}

// A quotient by an exact power 10^j (j <= 27) is rounded on its remainder
// alone, with no test for a tie or a carry out of the top bit. Its hardest
// cases: for each j and each binade of m, the m whose remainders lie
// nearest one half of the divisor s = 5^j * 2^t (2^(t-1) from it, as near
// as any can be: the remainder is 2^t times a residue mod 5^j, solved for
// (5^j -+ 1) / 2), and the m just below and above 10^j times a power of
// two, where a carry would be. Each text m e-j must read as the arithmetic
// divides m by 10^j, and as its parts read.
TEST(ReadNumberRounding, AQuotientByAnExactPowerAtItsHardestCases) {
  using platform::uint128;
  constexpr std::uint64_t beyond_18_digits = 1000000000000000000u;  // reading keeps 18
  int nearest_half = 0;
  for (int j = 1; j <= largest_exact_power; ++j) {
    const std::uint64_t s = exact_powers_of_ten[j].significand();
    const int t = std::countr_zero(s);
    const std::uint64_t five = s >> t;
    const auto times = [five](std::uint64_t a, std::uint64_t b) {
      return static_cast<std::uint64_t>(uint128{a} * b % five);
    };
    std::vector<std::uint64_t> ms;
    for (int zeros = 4; zeros < 64; ++zeros) {  // m in [2^(63 - zeros), 2^(64 - zeros))
      const std::uint64_t low = std::uint64_t{1} << (63 - zeros);
      const std::uint64_t high = std::min(low * 2 - 1, beyond_18_digits - 1);
      // n = m * 2^zeros is divided as n * 2^64 or n * 2^63: the remainder
      // is 2^t times m * 2^p mod 5^j, p = zeros + 64 or 63 - t.
      for (const int e : {63, 64}) {
        std::uint64_t inverse = 1;  // of 2^p mod 5^j: ((5^j + 1) / 2)^p
        for (int i = 0; i < zeros + e - t; ++i) inverse = times(inverse, (five + 1) / 2);
        for (const std::uint64_t residue : {(five - 1) / 2, (five + 1) / 2}) {
          std::uint64_t m = times(residue, inverse);
          if (m < low) m += (low - m + five - 1) / five * five;
          if (m >= low && m <= high) ms.push_back(m);
        }
      }
    }
    // 10^j * 2^e as a whole number (or 5^j, for the powers below 2^j).
    for (std::uint64_t edge = five; edge < beyond_18_digits; edge *= 2) {
      ms.push_back(edge - 1);
      ms.push_back(edge + 1);
    }
    for (const std::uint64_t m : ms) {
      const std::uint64_t n = m << std::countl_zero(m);
      const uint128 dividend = n >= s ? uint128{n} << 63 : uint128{n} << 64;
      const auto r = static_cast<std::uint64_t>(dividend % s);
      nearest_half += r == s / 2 - (std::uint64_t{1} << (t - 1)) || r == s / 2 + (std::uint64_t{1} << (t - 1));
      for (const char* sign : {"", "-"}) {
        const std::string text = sign + std::to_string(m) + "e-" + std::to_string(j);
        Extended expected = divide(Extended::from_uint(m), exact_powers_of_ten[j]).value;
        if (*sign != 0) expected = expected.negated();
        const Checked fast = text_to_number(text);
        ASSERT_FALSE(fast.faulted()) << text;
        ASSERT_PRED2(same_pattern, fast.value(), expected) << text;
        ASSERT_PRED2(same_pattern, fast.value(), number_from_parts(text, read_number_parts(text)).value())
            << text;
      }
    }
  }
  EXPECT_GT(nearest_half, 1000);
}

// The parts of a reading: where the mantissa and its point lie, the
// exponent as read, the radix value, and where reading stops.
struct PartsCase {
  const char* text;
  std::size_t mantissa_begin, point, mantissa_end, end;
  int exponent;
  bool negative;
  bool radix;
  int radix_value;
};

const PartsCase parts_cases[] = {
    {"", 0, 0, 0, 0, 0, false, false, 0},
    {"  -12.5e3/4", 3, 5, 7, 9, 3, true, false, 0},
    {"+.5", 1, 1, 3, 3, 0, false, false, 0},
    {"5.", 0, 1, 2, 2, 0, false, false, 0},
    {".", 0, 0, 1, 1, 0, false, false, 0},  // no digit: no exponent
    {".e5", 0, 0, 1, 1, 0, false, false, 0},
    {"1e", 0, 1, 1, 2, 0, false, false, 0},
    {"1e-x", 0, 1, 1, 3, 0, false, false, 0},
    {"1d+123456", 0, 1, 1, 9, 9999, false, false, 0},  // the exponent stops growing
    {"1E-99999", 0, 1, 1, 8, -9999, false, false, 0},
    {"0e7", 0, 1, 1, 3, 7, false, false, 0},
    {"1.2.3", 0, 1, 3, 3, 0, false, false, 0},
    {"123456789012345678901234567890x", 0, 30, 30, 30, 0, false, false, 0},
    {" &H1F/2", 0, 0, 0, 5, 0, false, true, 31},
    {"&HFFFF", 0, 0, 0, 6, 0, false, true, -1},
    {"&H10000", 0, 0, 0, 7, 0, false, true, 0},  // past 0xFFFF: 0
    {"&H10000FFFF/2", 0, 0, 0, 11, 0, false, true, 0},
    {"&", 0, 0, 0, 1, 0, false, true, 0},
    {"&19", 0, 0, 0, 2, 0, false, true, 1},
};

void PrintTo(const PartsCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(ReadParts, FindWhatTheTextHolds) {
  const PartsCase& c = GetParam();
  const NumberParts parts = read_number_parts(c.text);
  EXPECT_EQ(parts.radix, c.radix);
  EXPECT_EQ(parts.end, c.end);
  EXPECT_EQ(parts.negative, c.negative);
  if (c.radix) {
    EXPECT_EQ(parts.radix_value, c.radix_value);
    return;
  }
  EXPECT_EQ(parts.mantissa_begin, c.mantissa_begin);
  EXPECT_EQ(parts.point, c.point);
  EXPECT_EQ(parts.mantissa_end, c.mantissa_end);
  EXPECT_EQ(parts.exponent, c.exponent);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadParts, ::testing::ValuesIn(parts_cases));

TEST(ReadParts, LimitsFollowTheDecimalExponent) {
  const struct {
    std::string text;
    ReadingLimit limit;
  } cases[] = {
      // X is the exponent of 0.d1d2... x 10^X.
      {"1e4932", ReadingLimit::saturated},
      {"9e4931", ReadingLimit::none},
      {".1e4933", ReadingLimit::saturated},
      {"00012.5e4931", ReadingLimit::saturated},
      {"0.0001e-4930", ReadingLimit::flushed},
      {"0.001e-4930", ReadingLimit::none},
      {"0e99999", ReadingLimit::none},
      {"&H7FFF", ReadingLimit::none},
      {std::string(4933, '9'), ReadingLimit::saturated},
      {std::string(4932, '9'), ReadingLimit::none},
      {"." + std::string(4933, '0') + "1", ReadingLimit::flushed},
      {"." + std::string(4932, '0') + "1", ReadingLimit::none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reading_limit(c.text, read_number_parts(c.text)), c.limit) << c.text.substr(0, 20);
  }
}

}  // namespace
}  // namespace cs
