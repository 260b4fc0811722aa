#include "numbers/number_to_text.hpp"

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

constexpr std::uint64_t u10_14 = 100000000000000ull;
constexpr std::uint64_t u10_15 = 1000000000000000ull;
constexpr std::uint64_t u10_17 = 100000000000000000ull;
constexpr std::uint64_t u10_18 = 1000000000000000000ull;

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The integer nearest to a positive value below 2^64 (ties to even): what
// round_to_integer gives, read off the pattern.
[[gnu::always_inline]] inline std::uint64_t nearest_integer(Extended s) {
  const int e = s.exponent_field() - Extended::exponent_bias;
  if (e < 0) return e == -1 && s.significand() > Extended::integer_bit ? 1 : 0;
  if (e >= 63) return s.significand();
  const int shift = 63 - e;
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  const std::uint64_t fraction = s.significand() & ((half << 1) - 1);
  const std::uint64_t integer = s.significand() >> shift;
  return integer + (static_cast<std::uint64_t>(fraction > half) |
                    (static_cast<std::uint64_t>(fraction == half) & integer & 1));
}

// The sixteen decimal digits of v < 10^16 as text, into out[0..15], and
// the number of zero digits at its end (v != 0).
#if defined(__SSE2__)
// Four groups of four digits, each group's value x repeated in four 16-bit
// lanes; the lanes take x / 1000, x / 100, x / 10 and x by a multiply-high
// of 4x with 2^16 / 10^j rounded up (8389, 5243, 13108, 32768, one
// more multiply-high shifting by 9, 5, 3 and 0 bits; exact for x < 10^4),
// and each lane less ten times the lane before it is one digit.
[[gnu::always_inline]] inline int write_16_digits(std::uint64_t v, char* out) {
  const auto high = static_cast<std::uint32_t>(v / 100000000);
  const auto low = static_cast<std::uint32_t>(v % 100000000);
  constexpr std::uint64_t four_lanes = 0x0001000100010001;
  const auto lanes = [&](std::uint32_t eight) {
    const std::uint64_t first = eight / 10000;
    const std::uint64_t second = eight - first * 10000;
    return _mm_set_epi64x(static_cast<long long>(second * 4 * four_lanes),
                          static_cast<long long>(first * 4 * four_lanes));
  };
  const __m128i divide = _mm_set_epi16(-32768, 13108, 5243, 8389, -32768, 13108, 5243, 8389);
  const __m128i shift = _mm_set_epi16(-32768, 8192, 2048, 128, -32768, 8192, 2048, 128);
  const __m128i ten = _mm_set1_epi16(10);
  const auto digits = [&](__m128i x) {
    const __m128i q = _mm_mulhi_epu16(_mm_mulhi_epu16(x, divide), shift);
    return _mm_sub_epi16(q, _mm_slli_epi64(_mm_mullo_epi16(q, ten), 16));
  };
  const __m128i bytes = _mm_packus_epi16(digits(lanes(high)), digits(lanes(low)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi8(bytes, _mm_set1_epi8('0')));
  const auto zeros = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
  return std::countl_one(zeros);
}
#else
// Eight digits of v < 10^8 as byte values 0..9, the first digit in the
// lowest byte: two halves of four digits, each split in two pairs, each
// pair in two digits, every split done in all lanes by one multiply (x *
// 10486 >> 20 is x / 100 for x < 43699, x * 103 >> 10 is x / 10 for x <
// 179).
[[gnu::always_inline]] inline std::uint64_t digit_bytes(std::uint32_t v) {
  const std::uint64_t halves = (v / 10000) | (std::uint64_t{v % 10000} << 32);
  const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007F;
  const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
  return tens | ((pairs - tens * 10) << 8);
}

[[gnu::always_inline]] inline int write_16_digits(std::uint64_t v, char* out) {
  const std::uint64_t upper = digit_bytes(static_cast<std::uint32_t>(v / 100000000));
  const std::uint64_t lower = digit_bytes(static_cast<std::uint32_t>(v % 100000000));
  const std::uint64_t upper_text = upper + 0x3030303030303030;
  const std::uint64_t lower_text = lower + 0x3030303030303030;
  std::memcpy(out, &upper_text, 8);
  std::memcpy(out + 8, &lower_text, 8);
  // Zero bytes at the top of the digit words (v != 0).
  return lower != 0 ? std::countl_zero(lower) >> 3 : 8 + (std::countl_zero(upper) >> 3);
}
#endif

// decimal_digits, inlined into number_to_text.
[[gnu::always_inline]] inline DecimalDigits digits_of(Extended x);

}  // namespace

DecimalDigits decimal_digits(Extended x) { return digits_of(x); }

namespace {

DecimalDigits digits_of(Extended x) {
  const int field = x.exponent_field();
  // A zero exponent field: zero, an extended subnormal or a pseudo-denormal,
  // all shown as zero.
  if (field == 0) return {};
  if (field == Extended::exponent_mask || (x.significand() & Extended::integer_bit) == 0) {
    report_runtime_error(error_overflow);
  }
  const Extended magnitude = x.magnitude();
  const int e = field - Extended::exponent_bias;  // 2^e <= |x| < 2^(e+1)
  // floor(e * 19728 / 65536), also for negative e (arithmetic shift).
  int d = (e * 19728) >> 16;
  // The fault bits are ignored: for every finite value the scaled value
  // stays far inside the range, and nothing here may record a fault.
  std::uint64_t n;
  for (;;) {
    const int power = 17 - d;
    Extended s;
    if (!scaled_on_patterns(magnitude, power, s)) {
      s = scale_by_power_of_ten(magnitude, static_cast<std::int16_t>(power)).value;
    }
    // S lies below 2.1 * 10^18, so R and N are plain integers.
    const std::uint64_t r = nearest_integer(s);
    n = r;
    if (r >= u10_18) {
      // R / 10 rounded to 64 bits keeps at least six bits of fraction
      // (R < 2^61), which can neither carry nor land on one half unless
      // R / 10 ends in exactly .5; so rounding that to an integer is
      // rounding R / 10 itself, ties to even.
      const std::uint64_t quotient = r / 10;
      const std::uint64_t remainder = r % 10;
      n = quotient + (remainder > 5 || (remainder == 5 && (quotient & 1) != 0));
      ++d;
    }
    // The estimate of d can be one too high (only far below 1); then the
    // scaled value is ten times too small. Lowering d makes it grow tenfold,
    // so this repeats at most once.
    if (n >= u10_17) break;
    --d;
  }
  int q = d + 1;
  // Should the roundings carry a scaled value just below 10^19 up to it,
  // its quotient by ten would be 10^18, an integer of 19 digits; its first
  // 16 digits are then read the same way, one place further left. (No value
  // gets here, S stays below 2.1 * 10^18; the guard keeps the digits right
  // should one do.)
  if (n >= u10_18) {
    n /= 10;
    ++q;
  }
  // Digits 1 to 15, rounded half up on digit 16 (17 and 18 are not looked
  // at): up when the last three digits are 500 or more.
  const std::uint64_t thousands = n / 1000;
  std::uint64_t digits = thousands + (n - thousands * 1000 >= 500);
  if (digits == u10_15) {
    digits = u10_14;
    ++q;
  }
  return {x.sign_bit(), digits, static_cast<std::int16_t>(q)};
}

}  // namespace

namespace {

// The string form of an integer 1 <= n < 10^15, with its sign: the integer
// form of its own digits. (The scaled value of such an integer rounds back
// to the integer times the power of ten, its error far below one half, so
// the digits the scaling gives are n's own.)
NumberText integer_text(bool negative, std::uint64_t n) {
  NumberText t;
  char digits[32];
  char* d = digits + 16;
  do {
    *--d = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  const auto length = static_cast<std::size_t>(digits + 16 - d);
  t.bytes[0] = negative ? '-' : ' ';
  std::memcpy(t.bytes + 1, d, 16);  // past the digits: past the text's length
  t.length = static_cast<std::uint8_t>(1 + length);
  return t;
}

}  // namespace

NumberText number_to_text(Extended x) {
  // The tutor's usual values are small integers: shown from their bits.
  {
    const int e = x.exponent_field() - Extended::exponent_bias;
    const std::uint64_t s = x.significand();
    if (e >= 0 && e < 50 && (s & Extended::integer_bit) != 0 && (s << (e + 1)) == 0) {
      const std::uint64_t n = s >> (63 - e);
      if (n < u10_15) return integer_text(x.sign_bit(), n);
    }
  }
  const DecimalDigits record = digits_of(x);
  // Built in place, every piece copied in whole words: the text's room
  // past its 24 bytes takes what they copy past the text's length.
  NumberText t;
  char* out = t.bytes;
  *out++ = record.negative ? '-' : ' ';
  if (record.digits == 0) {
    *out = '0';
    t.length = 2;
    return t;
  }
  // g[0..14]: the 15 digits, and a zero that makes them 16 (ten times the
  // digits: so that a copy from g reads what one store wrote, which the
  // processor hands on without waiting for the store). Room behind them
  // for the whole-word copies below.
  char words[32] = {};
  const int trailing = write_16_digits(record.digits * 10, words) - 1;
  const char* const g = words;
  const int k = 15 - trailing;  // digits that remain
  const int q = record.exponent;
  if (k <= q && q <= 15) {
    // Integer form: the digits, then zeros up to the point, no point.
    std::memcpy(out, g, 15);
    out += q;
  } else if (k - 15 <= q && q < k) {
    if (q >= 1) {
      std::memcpy(out, g, 16);
      out[q] = '.';
      std::memcpy(out + q + 1, g + q, 16);
      out += k + 1;
    } else {
      *out++ = '.';
      std::memset(out, '0', 16);
      out += -q;
      std::memcpy(out, g, 16);
      out += k;
    }
  } else {
    out[0] = g[0];
    out[1] = '.';
    std::memcpy(out + 2, g + 1, 14);
    out += k > 1 ? k + 1 : 1;
    const bool negative_power = q < 1;
    const int power = negative_power ? 1 - q : q - 1;  // at most 4933
    out[0] = 'E';
    out[1] = negative_power ? '-' : '+';
    // The power's four digits (with leading zeros) from two digit pairs,
    // the leading zeros shifted out of the word, which is stored whole:
    // no branch on the number of digits, which random values mispredict.
    // (The pairs are put together in a register: a word read back from
    // two fresh stores of two bytes would wait for both to be written.)
    const int high = power / 100;
    std::uint16_t high_pair, low_pair;
    std::memcpy(&high_pair, digit_pairs + 2 * high, 2);
    std::memcpy(&low_pair, digit_pairs + 2 * (power - 100 * high), 2);
    const int length = 1 + (power >= 10) + (power >= 100) + (power >= 1000);
    std::uint32_t word = high_pair | (std::uint32_t{low_pair} << 16);
    word >>= 8 * (4 - length);  // the first byte in memory is the lowest
    std::memcpy(out + 2, &word, 4);
    out += 2 + length;
  }
  t.length = static_cast<std::uint8_t>(out - t.bytes);
  return t;
}

std::string_view strip_leading_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

}  // namespace cs
