#include "numbers/number_to_text.hpp"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "numbers/decimal_scaling.hpp"
#include "runtime/platform.hpp"  // words of text, lowest byte first
#include "runtime/program_end.hpp"

namespace cs {
namespace {

constexpr std::uint64_t u10_15 = 1000000000000000ull;
constexpr std::uint64_t u10_17 = 100000000000000000ull;
constexpr std::uint64_t u10_18 = 1000000000000000000ull;
constexpr std::uint64_t u10_19 = 10000000000000000000ull;

// The integer nearest to significand x 2^-shift (ties to even), for
// 1 <= shift <= 63: what round_to_integer gives, read off the pattern.
// Adding half less one, and one more for an odd integer part, carries
// into the integer part exactly when the value rounds up.
// (A carry out of the top bit leaves 2^(64 - shift).)
[[gnu::always_inline]] inline std::uint64_t nearest_integer(std::uint64_t significand, int shift) {
  const std::uint64_t odd = (significand >> shift) & 1;
  std::uint64_t sum;
  if (__builtin_add_overflow(significand, (std::uint64_t{1} << (shift - 1)) - 1 + odd, &sum)) {
    return std::uint64_t{1} << (64 - shift);
  }
  return sum >> shift;
}

// The scaled value for the rare operands the patterns leave to the
// arithmetic; out of line, returned in registers.
[[gnu::noinline]] Extended scaled_by_arithmetic(Extended v, int power) {
  return scale_by_power_of_ten(v, static_cast<std::int16_t>(power)).value;
}

// R, the integer nearest to S = v x 10^n (ties to even), S as
// scale_by_power_of_ten rounds it, for a normal v with S in [2^49, 2^62):
// the rounded product, or quotient through the reciprocal, of
// exact_steps::rounded_step, rounded on to an integer straight from its
// 64 bits, without building S (whose binade is far inside the range).
// For |n| <= 4096 (the table's powers); false where rounded_step leaves S
// to the arithmetic, a quotient whose rounding the reciprocal leaves open.
[[gnu::always_inline]] inline bool nearest_scaled_integer(Extended v, int n, std::uint64_t& out) {
  using u128 = platform::uint128;
  const bool quotient = n < 0;
  const auto m = static_cast<unsigned>(quotient ? -n : n);
  const Extended p = power_table.values[m];
  const std::uint64_t a = v.significand();
  // P = (high, low): the 64 bits of the product or quotient and the 64
  // below them, its top bit brought to bit 127 (`shifted`: whether it had
  // to be); S = the rounded high bits times 2^(binade - 63).
  std::uint64_t high, low;
  int binade = v.exponent_field() - Extended::exponent_bias;
  if (!quotient) {
    // The wide step of a product (exact_steps::wide_step with the operand
    // (s, 0)) from its one 128-bit product: the same bits in fewer steps,
    // measurably faster on the random doubles.
    const u128 product = u128{a} * p.significand();
    high = static_cast<std::uint64_t>(product >> 64);
    low = static_cast<std::uint64_t>(product);
    const auto shifted = static_cast<unsigned>(1 - (high >> 63));
    high = (high << shifted) | ((low >> 63) & shifted);
    low <<= shifted;
    binade += p.exponent_field() - Extended::exponent_bias + 1 - static_cast<int>(shifted);
  } else {
    const exact_steps::WideStep w = exact_steps::wide_step(a, power_table.reciprocals[m]);
    if (exact_steps::quotient_rounding_open(w.low)) return false;
    high = w.high;
    low = w.low;
    binade -= p.exponent_field() - Extended::exponent_bias + static_cast<int>(w.shifted);
  }
  // Rounded to 64 bits, ties to even (a quotient's tie is not decided
  // here).
  const std::uint64_t significand = exact_steps::rounded_to_64_bits(high, low, binade);
  out = nearest_integer(significand, 63 - binade);
  return true;
}

// The scaled digits of a finite value: W = 10^4 times its 15 rounded
// significant digits plus less than 10^4 (10^18 <= W < 10^19), or 0 for
// zero, with the magnitude 0.d1d2...d15 x 10^exponent. The digits are
// floor(W / 10^4); the text takes its four groups of digits straight from
// W, each one quotient away from it.
struct ScaledDigits {
  bool negative = false;
  std::uint64_t wide = 0;
  int exponent = 1;
};

// R for the power n of v taken from the patterns where they decide it,
// else from the arithmetic: always found.
[[gnu::always_inline]] inline bool nearest_scaled_integer_anyhow(Extended v, int n, std::uint64_t& out) {
  if ((n < 0 ? -n : n) > static_cast<int>(power_table_top) || !nearest_scaled_integer(v, n, out)) {
    const Extended s = scaled_by_arithmetic(v, n);
    out = nearest_integer(s.significand(), 63 - (s.exponent_field() - Extended::exponent_bias));
  }
  return true;
}

// The scaled digits of x, R found by `nearest` (one of the two above);
// false where it finds none. Zero is a zero exponent field: zero, an
// extended subnormal or a pseudo-denormal, all shown as zero.
template <class Nearest>
[[gnu::always_inline]] inline bool scaled_digits(Extended x, Nearest nearest, ScaledDigits& out) {
  const int field = x.exponent_field();
  if (field == 0) {
    out = {};
    return true;
  }
  if (field == Extended::exponent_mask || (x.significand() & Extended::integer_bit) == 0) {
    report_runtime_error(error_overflow);
  }
  const Extended magnitude = x.magnitude();
  const int e = field - Extended::exponent_bias;  // 2^e <= |x| < 2^(e+1)
  // floor(e * 19728 / 65536), also for negative e (arithmetic shift).
  int d = (e * 19728) >> 16;
  // The fault bits are ignored: for every finite value the scaled value
  // stays far inside the range, and nothing here may record a fault.
  // S lies in [10^15, 2.4 * 10^18), so R is a plain integer. The estimate
  // of d can be one too high (only far below 1); then the scaled value is
  // ten times too small, and d one lower makes it grow tenfold. (Not a
  // loop: the usual way keeps its constants where they are used.)
  std::uint64_t r;
  if (!nearest(magnitude, 17 - d, r)) return false;
  if (r < u10_17) {
    --d;
    if (!nearest(magnitude, 17 - d, r)) return false;
  }
  // The 18 digits N are R itself, or for 19 digits R / 10 rounded to an
  // integer, ties to even (R / 10 rounded to 64 bits keeps at least six
  // bits of fraction, R < 2^62, which can neither carry nor land on one
  // half unless R / 10 ends in exactly .5; so the arithmetic's rounding of
  // that is the rounding of R / 10 itself). The 15 digits are N rounded
  // half up at its third last digit: floor((N + 500) / 1000), which is
  // floor(W / 10^4) for W = 10 R + 5000, and for 19 digits W = R + 5005
  // (R + 5 rounds R / 10 half up; the tie that goes down instead, to an
  // even quotient, would only matter for a quotient ending in 499, which
  // is odd). Choosing between the two W is a select, not a branch: which
  // one it is, is random for random values.
  const std::uint64_t nineteen = std::uint64_t{0} - (r >= u10_18);  // all ones for 19 digits
  std::uint64_t wide = r * 10 + 5000 - (nineteen & (r * 9 - 5));
  int q = d + 1 + static_cast<int>(nineteen & 1);
  // Fifteen nines rounded up: the digits carry into a 16th.
  if (wide >= u10_19) {
    wide = u10_18;
    ++q;
  }
  out = {x.sign_bit(), wide, q};
  return true;
}

// Four digits of x < 10^4 as byte values 0..9 in the low half of a word,
// the first digit in the lowest byte, and four more of y < 10^4 in the
// high half: each group split in two pairs, each pair in two digits, every
// split done in all lanes by one multiply (x * 10486 >> 20 is x / 100 for
// x < 43699, x * 103 >> 10 is x / 10 for x < 179).
[[gnu::always_inline]] constexpr std::uint64_t digit_bytes(std::uint64_t x, std::uint64_t y) {
  const std::uint64_t halves = x | (y << 32);
  const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007F;
  const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
  return tens | ((pairs - tens * 10) << 8);
}

// The 15 digits of W / 10^4 and a zero: four groups of four digits, each
// one quotient of W by a power of ten less the one before it times 10^4
// (the last times ten), so that no group waits for another.
struct DigitGroups {
  std::uint64_t first, second, third, fourth;
};
[[gnu::always_inline]] inline DigitGroups digit_groups(std::uint64_t wide) {
  const std::uint64_t four = wide / 1000000000000000;  // digits 1 to 4
  const std::uint64_t eight = wide / 100000000000;     // digits 1 to 8
  const std::uint64_t twelve = wide / 10000000;        // digits 1 to 12
  const std::uint64_t fifteen = wide / 10000;          // digits 1 to 15
  return {four, eight - four * 10000, twelve - eight * 10000, (fifteen - twelve * 1000) * 10};
}

// The digit text: those sixteen digits as text bytes, the first digit
// first, kept in registers until the text is stored whole. Its operations:
//   digit_text(W)          the text of the digits of W;
//   significant_digits(v)  the number of digits before the zeros at its
//                          end (the first digit is not zero);
//   with_point(v, at)      the bytes before byte `at` kept, a point at
//                          `at`, the rest one place on (the last falls
//                          off), for 1 <= at <= 15;
//   store(out, v)          its sixteen bytes at out.
// Where SSE2 is there (every x86-64) the text is one vector register;
// elsewhere it is two words, the same steps on integers.
#if defined(__SSE2__)
using DigitText = __m128i;

// Each group's value x repeated in four 16-bit lanes; the lanes take
// x / 1000, x / 100, x / 10 and x by a multiply-high of 4x with 2^16 / 10^j
// rounded up (8389, 5243, 13108, 32768, one more multiply-high shifting by
// 9, 5, 3 and 0 bits; exact for x < 10^4), and each lane less ten times
// the lane before it is one digit.
[[gnu::always_inline]] inline DigitText digit_text(std::uint64_t wide) {
  const DigitGroups g = digit_groups(wide);
  // The four groups in one word, one to a 16-bit lane, then each lane
  // (times four) in four.
  const std::uint64_t groups = g.first | (g.second << 16) | (g.third << 32) | (g.fourth << 48);
  const __m128i spread =
      _mm_slli_epi16(_mm_unpacklo_epi16(_mm_cvtsi64_si128(static_cast<long long>(groups)),
                                        _mm_cvtsi64_si128(static_cast<long long>(groups))),
                     2);
  const __m128i divide = _mm_set_epi16(-32768, 13108, 5243, 8389, -32768, 13108, 5243, 8389);
  const __m128i shift = _mm_set_epi16(-32768, 8192, 2048, 128, -32768, 8192, 2048, 128);
  const __m128i ten = _mm_set1_epi16(10);
  const auto digits = [&](__m128i lanes) {
    const __m128i q = _mm_mulhi_epu16(_mm_mulhi_epu16(lanes, divide), shift);
    return _mm_sub_epi16(q, _mm_slli_epi64(_mm_mullo_epi16(q, ten), 16));
  };
  const __m128i bytes = _mm_packus_epi16(digits(_mm_unpacklo_epi32(spread, spread)),
                                         digits(_mm_unpackhi_epi32(spread, spread)));
  return _mm_add_epi8(bytes, _mm_set1_epi8('0'));
}

[[gnu::always_inline]] inline int significant_digits(DigitText v) {
  const auto digits = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('0')))) & 0xFFFF;
  return static_cast<int>(std::bit_width(digits | 1));  // (the first digit is not zero)
}

[[gnu::always_inline]] inline DigitText with_point(DigitText v, int at) {
  const __m128i place = _mm_set_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  const __m128i point = _mm_set1_epi8(static_cast<char>(at));
  const __m128i before = _mm_cmpgt_epi8(point, place);
  const __m128i on = _mm_cmpeq_epi8(point, place);
  const __m128i moved = _mm_or_si128(_mm_and_si128(before, v), _mm_andnot_si128(before, _mm_slli_si128(v, 1)));
  return _mm_or_si128(_mm_andnot_si128(on, moved), _mm_and_si128(on, _mm_set1_epi8('.')));
}

[[gnu::always_inline]] inline void store(char* out, DigitText v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
}
#else
struct DigitText {
  std::uint64_t low;   // digits 1 to 8
  std::uint64_t high;  // digits 9 to 15 and the zero
};

[[gnu::always_inline]] inline DigitText digit_text(std::uint64_t wide) {
  const DigitGroups g = digit_groups(wide);
  return {digit_bytes(g.first, g.second) + 0x3030303030303030,
          digit_bytes(g.third, g.fourth) + 0x3030303030303030};
}

[[gnu::always_inline]] inline int significant_digits(DigitText v) {
  const std::uint64_t low = v.low ^ 0x3030303030303030;
  const std::uint64_t high = v.high ^ 0x3030303030303030;  // the last byte is zero
  return high != 0 ? 16 - (std::countl_zero(high) >> 3) : 8 - (std::countl_zero(low) >> 3);
}

[[gnu::always_inline]] inline DigitText with_point(DigitText v, int at) {
  using u128 = platform::uint128;
  const u128 digits = (u128{v.high} << 64) | v.low;
  const u128 unit = u128{1} << (8 * at);  // the byte of the point
  const u128 text = (digits & (unit - 1)) | ((digits << 8) & ~((unit << 8) - 1)) | unit * '.';
  return {static_cast<std::uint64_t>(text), static_cast<std::uint64_t>(text >> 64)};
}

[[gnu::always_inline]] inline void store(char* out, DigitText v) {
  std::memcpy(out, &v.low, 8);
  std::memcpy(out + 8, &v.high, 8);
}
#endif

// The digits of a power p < 10^4 as text, the first digit in the lowest
// byte, and their number: the four digits with their leading zeros, which
// are shifted out (the last digit is kept, so 0 is "0").
struct PowerDigits {
  std::uint32_t text;
  int length;
};
[[gnu::always_inline]] constexpr PowerDigits power_digits(unsigned power) {
  const std::uint64_t digits = digit_bytes(power, 0);
  const int zeros = std::countr_zero(digits | 0x01000000) >> 3;  // leading zero digits
  return {static_cast<std::uint32_t>((digits + 0x30303030) >> (8 * zeros)), 4 - zeros};
}

// Those of the powers below 1000 (every double's), made when compiled: the
// text in the low three bytes, in the fourth the number of digits and two
// (the E and the sign before them).
constexpr auto short_powers = [] {
  std::array<std::uint32_t, 1000> texts{};
  for (unsigned p = 0; p < texts.size(); ++p) {
    const PowerDigits d = power_digits(p);
    texts[p] = d.text | static_cast<std::uint32_t>(2 + d.length) << 24;
  }
  return texts;
}();

// E, the sign of the power q - 1 and its digits (at most four: |q - 1| <=
// 4933) as the lowest bytes of a word, and their number: no branch on the
// sign or the number of digits, which random values mispredict (only on
// powers of 1000 and more, past every double's).
struct PowerText {
  std::uint64_t word;
  int length;
};
[[gnu::always_inline]] inline PowerText power_text(int q) {
  const int below = q - 1;
  const int sign = below >> 31;  // all ones for a negative power
  const auto power = static_cast<unsigned>((below ^ sign) - sign);
  std::uint64_t digits;
  int length;
  if (power < short_powers.size()) {
    const std::uint32_t entry = short_powers[power];
    digits = entry & 0xFFFFFF;
    length = static_cast<int>(entry >> 24);
  } else {
    const PowerDigits d = power_digits(power);
    digits = d.text;
    length = 2 + d.length;
  }
  const std::uint64_t sign_byte = static_cast<unsigned>('+' + (sign & 2));  // "+" or "-"
  return {'E' | (sign_byte << 8) | (digits << 16), length};
}

// The string form of an integer 1 <= n < 10^15 into t, its sign already
// there: the integer form of its own digits. (The scaled value of such an
// integer rounds back to the integer times the power of ten, its error far
// below one half, so the digits the scaling gives are n's own.) Written
// from its last digit backwards, ending at byte 16, then moved to byte 1.
void integer_text(NumberText& t, std::uint64_t n) {
  char* const end = t.bytes + 17;
  char* d = end;
  do {
    *--d = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  const auto length = static_cast<std::size_t>(end - d);
  std::memmove(t.bytes + 1, d, 16);  // past the digits: past the text's length
  t.length = static_cast<std::uint8_t>(1 + length);
}

// The string form of a value from its scaled digits, into t (a non-zero
// value: its digits are not zero). Built in place, every piece stored in
// whole words: the text's room past its 24 bytes takes what they store
// past the text's length.
[[gnu::always_inline]] inline void text_of(NumberText& t, const ScaledDigits& record) {
  t.bytes[0] = record.negative ? '-' : ' ';
  char* const text = t.bytes + 1;
  const DigitText g = digit_text(record.wide);
  const int k = significant_digits(g);  // digits that remain
  const int q = record.exponent;
  char* end;
  if (q > 15 || q < k - 15) {
    // Scientific form: the first digit, the point and the others (no
    // point for one digit), then the power.
    store(text, with_point(g, 1));
    char* const out = text + k + (k > 1);
    const PowerText power = power_text(q);
    std::memcpy(out, &power.word, 8);
    end = out + power.length;
  } else if (q >= k) {
    // Integer form: the digits, then zeros up to the point, no point.
    store(text, g);
    end = text + q;
  } else if (q >= 1) {
    store(text, with_point(g, q));
    end = text + k + 1;
  } else {
    // A point, -q zeros, the digits: at most 16 bytes.
    const std::uint64_t zeros = 0x3030303030303030;
    const std::uint64_t point = 0x303030303030302E;
    std::memcpy(text, &point, 8);
    std::memcpy(text + 8, &zeros, 8);
    store(text + 1 - q, g);
    end = text + 1 - q + k;
  }
  t.length = static_cast<std::uint8_t>(end - t.bytes);
}

// The string form of a non-zero x whose scaling the patterns leave to the
// arithmetic: out of line, so that the usual way calls nothing.
[[gnu::noinline]] void text_by_arithmetic(NumberText& t, Extended x) {
  ScaledDigits record;
  scaled_digits(x, nearest_scaled_integer_anyhow, record);
  text_of(t, record);
}

}  // namespace

DecimalDigits decimal_digits(Extended x) {
  ScaledDigits s;
  scaled_digits(x, nearest_scaled_integer_anyhow, s);
  return {s.negative, s.wide / 10000, static_cast<std::int16_t>(s.exponent)};
}

NumberText number_to_text(Extended x) {
  NumberText t;
  // The tutor's usual values are small integers: shown from their bits.
  {
    const int e = x.exponent_field() - Extended::exponent_bias;
    const std::uint64_t s = x.significand();
    if (e >= 0 && e < 50 && (s & Extended::integer_bit) != 0 && (s << (e + 1)) == 0) {
      const std::uint64_t n = s >> (63 - e);
      if (n < u10_15) {
        t.bytes[0] = x.sign_bit() ? '-' : ' ';
        integer_text(t, n);
        return t;
      }
    }
  }
  if (x.exponent_field() == 0) {
    t.bytes[0] = ' ';
    t.bytes[1] = '0';
    t.length = 2;
    return t;
  }
  // Within 2^-13000 .. 2^13001 every power the scaling takes is in the
  // table (|17 - d| <= 3932); the values beyond, and those without a text
  // form, take the other way.
  ScaledDigits record;
  const int e = x.exponent_field() - Extended::exponent_bias;
  if (static_cast<unsigned>(e + 13000) <= 26000 && scaled_digits(x, nearest_scaled_integer, record)) {
    text_of(t, record);
  } else {
    text_by_arithmetic(t, x);
  }
  return t;
}

std::string_view strip_leading_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

}  // namespace cs
