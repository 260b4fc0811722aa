#include "numbers/text_to_number.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "numbers/decimal_scaling.hpp"
#include "runtime/platform.hpp"  // words of text, lowest byte first

namespace cs {
namespace {

constexpr int gathered_digits = 18;
// A run of digits this long or longer is read by the long reading.
constexpr std::ptrdiff_t long_digits = 20;
constexpr int exponent_cap = 9999;
constexpr std::int64_t decimal_exponent_limit = 4933;

bool is_digit(unsigned char c) { return static_cast<unsigned>(c - '0') < 10u; }

// The texts of up to eight bytes from any place of a text, read without
// touching a byte outside it: bytes past the end read as 0, which no form
// takes (no digit, sign, point or letter), just as the end stops each form.
// A text of eight bytes or more gives every window by one load (from the
// place, or from the last eight bytes, shifted); a shorter one is held
// whole in a register.
class ByteWindow {
 public:
  [[gnu::always_inline]] ByteWindow(const unsigned char* begin, const unsigned char* end)
      : begin_(begin), end_(end) {
    const auto size = static_cast<std::size_t>(end - begin);
    if (size >= 8) return;
    // One to seven bytes, from two overlapping loads (or three bytes).
    if (size >= 4) {
      std::uint32_t low, high;
      std::memcpy(&low, begin, 4);
      std::memcpy(&high, end - 4, 4);
      whole_ = low | (std::uint64_t{high} << (8 * (size - 4)));
    } else if (size != 0) {
      whole_ = std::uint64_t{begin[0]} | (std::uint64_t{begin[size / 2]} << (8 * (size / 2))) |
               (std::uint64_t{end[-1]} << (8 * (size - 1)));
    }
  }
  const unsigned char* end() const { return end_; }
  // The eight bytes from p (begin <= p <= end), the first in the lowest byte.
  [[gnu::always_inline]] std::uint64_t at(const unsigned char* p) const {
    if (end_ - begin_ < 8) return whole_ >> (8 * (p - begin_));
    return at_in_long(p);
  }
  // The same for a text of eight bytes or more.
  [[gnu::always_inline]] std::uint64_t at_in_long(const unsigned char* p) const {
    const auto left = static_cast<std::size_t>(end_ - p);
    const bool full = left >= 8;
    std::uint64_t word;
    std::memcpy(&word, full ? p : end_ - 8, sizeof word);
    // Shift the bytes before p out, in two halves (the shift can be 64).
    const unsigned shift = full ? 0u : static_cast<unsigned>(8 * (8 - left));
    return (word >> (shift / 2)) >> (shift - shift / 2);
  }

 private:
  const unsigned char* begin_;
  const unsigned char* end_;
  std::uint64_t whole_ = 0;
};

// The bytes of a word (of four or eight) that are no digit: the first
// byte outside '0'..'9' gets its top bit set (below '0' by the
// subtraction's borrow, above '9' by the addition's carry into bit 7, or
// it already had it); a carry or borrow only moves toward later bytes, so
// the bits after the first are not all to be trusted.
template <class Word>
[[gnu::always_inline]] constexpr Word non_digit_bytes(Word word) {
  constexpr Word ones = static_cast<Word>(~Word{0}) / 0xFF;  // 0x0101...
  return ((word + ones * 0x46) | (word - ones * 0x30)) & (ones * 0x80);
}

// The number of digits at the start of a window (0..8).
[[gnu::always_inline]] inline unsigned digit_run(std::uint64_t word) {
  return static_cast<unsigned>(std::countr_zero(non_digit_bytes(word))) >> 3;
}

// The value of the first `count` (0..8) bytes of a window, all digits.
[[gnu::always_inline]] inline std::uint32_t digit_run_value(std::uint64_t word, unsigned count) {
  // Digit values with the later bytes shifted out, the digits at the top
  // (zeros in front); the shift is 64 - 8 * count, done in two halves.
  word -= 0x3030303030303030;
  const unsigned half = 32 - 4 * count;
  word = (word << half) << half;
  word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FF;
  word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFF;
  return static_cast<std::uint32_t>((word * 10000 + (word >> 32)) & 0xFFFFFFFF);
}

// read_exponent through a window: an exponent of up to four digits is read
// by one load, without a loop whose length random texts would mispredict.
[[gnu::always_inline]] inline std::int64_t read_exponent_in(const ByteWindow& window,
                                                           const unsigned char*& p,
                                                           const unsigned char* end);

constexpr std::uint64_t powers_of_ten[] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
    100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
    1000000000000000000ull};

// Eight bytes from p, the first in the lowest byte.
[[gnu::always_inline]] inline std::uint64_t load_word(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Past the zeros at p, eight at a time.
[[gnu::always_inline]] inline const unsigned char* past_zeros(const ByteWindow& window, const unsigned char* p) {
  constexpr std::uint64_t zeros = 0x3030303030303030;
  std::uint64_t others;  // not 0 at each byte that is no zero (the end is none)
  while ((others = window.at_in_long(p) ^ zeros) == 0) p += 8;
  return p + (std::countr_zero(others) >> 3);
}

// The run of digits at p, every one significant: its digits are added to
// `gathered` a word at a time while fewer than 18 are gathered, and the
// later ones only counted, eight at a time; `significant` counts them all.
// Returns where the run ends.
[[gnu::always_inline]] inline const unsigned char* gather_run(const ByteWindow& window, const unsigned char* p,
                                                              std::uint64_t& gathered, std::int64_t& significant) {
  // Work on locals: a byte pointer may alias anything, so the references
  // would be stored and reloaded at every word.
  std::uint64_t m = gathered;
  std::int64_t count = significant;
  while (count < gathered_digits) {
    const std::uint64_t word = window.at_in_long(p);
    const unsigned run = digit_run(word);
    const auto room = static_cast<unsigned>(gathered_digits - count);
    const unsigned taken = run < room ? run : room;
    m = m * powers_of_ten[taken] + digit_run_value(word, taken);
    count += taken;
    p += taken;
    if (taken == run && run != 8) {  // the run ended in this word
      gathered = m;
      significant = count;
      return p;
    }
  }
  const unsigned char* const dropped = p;
  unsigned run;
  while ((run = digit_run(window.at_in_long(p))) == 8) p += 8;
  p += run;
  gathered = m;
  significant = count + (p - dropped);
  return p;
}

// The mantissa of a text from its first digit or point, read in one pass:
// the first 18 significant digits gathered, the later ones dropped but
// counted, and the point's place p, the digits from the first significant
// one to the point, or minus the zeros between the point and it. For texts
// of more than 18 digits (the windows take eight bytes or more).
struct LongMantissa {
  std::uint64_t gathered = 0;
  std::int64_t significant = 0;
  std::int64_t point = 0;
  const unsigned char* end = nullptr;
};
LongMantissa read_long_mantissa(const unsigned char* p, const unsigned char* end) {
  const ByteWindow window(p, end);
  LongMantissa r;
  if (*p == '0') p = past_zeros(window, p);
  p = gather_run(window, p, r.gathered, r.significant);
  r.point = r.significant;
  if (p != end && *p == '.') {
    ++p;
    if (r.significant == 0) {
      const unsigned char* const first = past_zeros(window, p);
      r.point = -(first - p);
      p = first;
    }
    p = gather_run(window, p, r.gathered, r.significant);
  }
  r.end = p;
  return r;
}

// The power k of ten that the gathered integer of a mantissa is scaled by
// to give its value times 10^exponent, and that value's decimal exponent X.
struct MantissaScale {
  std::int64_t decimal_exponent;
  std::int64_t k;
};
MantissaScale mantissa_scale(const LongMantissa& r, std::int64_t exponent) {
  const std::int64_t decimal_exponent = r.point + exponent;
  return {decimal_exponent, decimal_exponent - (r.significant < gathered_digits ? r.significant : gathered_digits)};
}

// Longer than any run the usual text can hold.
constexpr unsigned long_run = 32;

// A run of at most 18 digits from p: adds it to `value` (modulo 2^64: the
// caller then looks at the total length), moves p past it, returns its
// length; long_run when the run is longer (nothing then changes).
[[gnu::always_inline]] inline unsigned short_digit_run(const ByteWindow& window,
                                                      const unsigned char*& p,
                                                      std::uint64_t& value) {
  std::uint64_t word = window.at(p);
  unsigned count = digit_run(word);
  std::uint64_t run = digit_run_value(word, count);
  if (count == 8) {
    word = window.at(p + 8);
    unsigned more = digit_run(word);
    run = run * powers_of_ten[more] + digit_run_value(word, more);
    count += more;
    // Sixteen digits: a third window only when a digit follows (most runs
    // of sixteen end there, as the fractions of shortest forms do).
    if (more == 8 && p + 16 != window.end() && is_digit(p[16])) {
      word = window.at(p + 16);
      more = digit_run(word);
      if (more > 2) return long_run;
      run = run * powers_of_ten[more] + digit_run_value(word, more);
      count += more;
    }
  }
  value = value * powers_of_ten[count] + run;
  p += count;
  return count;
}

Extended signed_zero(bool negative) {
  return negative ? Extended{}.negated() : Extended{};
}

// The value of a radix digit ('0'-'9', then letters of either case from
// 10), or 36 for a byte that is no digit in any base.
unsigned radix_digit(unsigned char c) {
  if (is_digit(c)) return static_cast<unsigned>(c - '0');
  const unsigned letter = (c | 0x20u) - 'a';
  return letter < 26u ? letter + 10 : 36;
}

// The radix form after its "&": the base letter, then digits up to the
// first byte that is no digit of the base, where reading stops. A number
// past 0xFFFF reads as 0.
void read_radix(const unsigned char* begin, const unsigned char* p, const unsigned char* end,
                NumberParts& parts) {
  parts.radix = true;
  unsigned base = 8;
  if (p != end) {
    switch (*p | 0x20) {
      case 'h': base = 16; ++p; break;
      case 'o':
      case 'q': base = 8; ++p; break;
      case 'b': base = 2; ++p; break;
      default: break;  // octal, and this byte is the first digit
    }
  }
  std::uint32_t value = 0;
  bool too_large = false;
  for (; p != end; ++p) {
    const unsigned digit = radix_digit(*p);
    if (digit >= base) break;
    if (too_large) continue;
    value = value * base + digit;
    too_large = value > 0xFFFF;
  }
  if (too_large) value = 0;
  parts.radix_value = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  parts.end = static_cast<std::size_t>(p - begin);
}

// The exponent part at p, if any: "E", "e", "D" or "d" (setting bit 5
// folds the capitals), an optional sign, digits; 0 without one.
[[gnu::always_inline]] inline std::int64_t read_exponent(const unsigned char*& p, const unsigned char* end) {
  if (p == end || ((*p | 0x20) != 'e' && (*p | 0x20) != 'd')) return 0;
  ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  int value = 0;
  for (; p != end && is_digit(*p); ++p) {
    value = value * 10 + (*p - '0');
    if (value > exponent_cap) value = exponent_cap;
  }
  return negative ? -value : value;
}

std::int64_t read_exponent_in(const ByteWindow& window, const unsigned char*& p,
                              const unsigned char* end) {
  if (p == end || ((*p | 0x20) != 'e' && (*p | 0x20) != 'd')) return 0;
  const unsigned char* q = p + 1;
  const bool negative = q != end && *q == '-';
  q += q != end && (*q == '+' || *q == '-');
  const std::uint64_t word = window.at(q);
  const unsigned count = digit_run(word);
  if (count > 4) return read_exponent(p, end);  // may pass the cap of 9999
  const auto value = static_cast<std::int64_t>(digit_run_value(word, count));
  p = q + count;
  return negative ? -value : value;
}

// M times 10^k (|k| <= 4932 + 18) through the arithmetic, with its sign:
// the rare products and quotients that the patterns leave open. Out of
// line, so that the usual reading keeps a small frame.
[[gnu::noinline]] Checked scaled_by_arithmetic(bool negative, Extended m, std::int64_t k) {
  const auto magnitude = static_cast<unsigned>(k < 0 ? -k : k);
  const Rounded result = apply_power_of_ten(m, power_of_ten(static_cast<std::uint16_t>(magnitude)),
                                            magnitude, k < 0);
  if (result.faults != fault_none) {
    return Checked::failed(classify_faults(result.faults, false));
  }
  return Checked(negative ? result.value.negated() : result.value);
}

// The value of the gathered integer m (not 0) times 10^k, whose decimal
// exponent is X = decimal_exponent, with its sign.
[[gnu::always_inline]] inline Checked scaled_value(bool negative, std::uint64_t gathered,
                                                   std::int64_t decimal_exponent, std::int64_t k) {
  if (decimal_exponent >= decimal_exponent_limit) {
    // 2^127, not a fault.
    const Extended limit = Extended::from_bits(Extended::exponent_bias + 127, Extended::integer_bit);
    return Checked(negative ? limit.negated() : limit);
  }
  if (decimal_exponent <= -decimal_exponent_limit) return Checked(signed_zero(negative));

  const Extended m = Extended::from_uint(gathered);
  // Up to 10^4096 the power is the table's, and M times or over it is
  // rounded on the patterns.
  Extended on_patterns;
  if (k == 0) return Checked(negative ? m.negated() : m);
  if (scaled_on_patterns(m, static_cast<int>(k), on_patterns)) {
    return Checked(negative ? on_patterns.negated() : on_patterns);
  }
  return scaled_by_arithmetic(negative, m, k);
}

int decimal_digit_count(std::uint64_t v) {
  int count = 1;
  while (v >= 10) {
    v /= 10;
    ++count;
  }
  return count;
}

// The length of the run of digits at p.
std::size_t digit_run_length(const ByteWindow& window, const unsigned char* p) {
  const unsigned char* q = p;
  unsigned count;
  while ((count = digit_run(window.at(q))) == 8) q += 8;
  return static_cast<std::size_t>(q - p) + count;
}

}  // namespace

NumberParts read_number_parts(std::string_view text) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* p = begin;
  const auto* const end = p + text.size();
  const auto offset = [begin](const unsigned char* q) { return static_cast<std::size_t>(q - begin); };
  NumberParts parts;
  // Blanks, tabs and line feeds: the bits 32, 9 and 10 of one mask.
  constexpr std::uint64_t blanks = (std::uint64_t{1} << ' ') | (1u << '\t') | (1u << '\n');
  while (p != end && *p <= ' ' && ((blanks >> *p) & 1) != 0) ++p;
  if (p != end && *p == '&') {
    read_radix(begin, p + 1, end, parts);
    return parts;
  }

  // The sign, without a branch: random texts are negative at random.
  const unsigned char first = p != end ? *p : 0;
  parts.negative = first == '-';
  p += static_cast<int>(parts.negative) | static_cast<int>(first == '+');

  // Digits with at most one point, then the exponent (only after a digit).
  const ByteWindow window(begin, end);
  parts.mantissa_begin = offset(p);
  p += digit_run_length(window, p);
  parts.point = offset(p);
  if (p != end && *p == '.') {
    ++p;
    p += digit_run_length(window, p);
  }
  parts.mantissa_end = offset(p);
  if (parts.whole_digits() + parts.fraction_digits() != 0) {
    parts.exponent = static_cast<std::int16_t>(read_exponent_in(window, p, end));
  }
  parts.end = offset(p);
  return parts;
}

Checked number_from_parts(std::string_view text, const NumberParts& parts) {
  if (parts.radix) return Checked(Extended::from_int(parts.radix_value));
  const bool negative = parts.negative;
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const mantissa = begin + parts.mantissa_begin;
  const auto* const end = begin + parts.mantissa_end;
  const std::size_t fraction = parts.fraction_digits();

  // The usual text: at most 18 digits in all. Then every digit is
  // gathered, leading zeros add nothing, and the value is the integer of
  // all the digits times 10^(exponent - digits after the point); its
  // decimal exponent X is that power plus the integer's digit count.
  if (parts.whole_digits() + fraction <= gathered_digits) {
    const ByteWindow window(mantissa, end);
    const unsigned char* q = mantissa;
    std::uint64_t gathered = 0;
    short_digit_run(window, q, gathered);
    if (fraction != 0) {
      ++q;
      short_digit_run(window, q, gathered);
    }
    if (gathered == 0) return Checked(signed_zero(negative));
    const std::int64_t k = parts.exponent - static_cast<std::int64_t>(fraction);
    // Far from both limits X needs no digit count.
    const std::int64_t decimal_exponent =
        k > 4900 || k < -4900 ? k + decimal_digit_count(gathered) : k;
    return scaled_value(negative, gathered, decimal_exponent, k);
  }

  // Longer mantissas.
  const LongMantissa r = read_long_mantissa(mantissa, end);
  if (r.significant == 0) return Checked(signed_zero(negative));
  const MantissaScale scale = mantissa_scale(r, parts.exponent);
  return scaled_value(negative, r.gathered, scale.decimal_exponent, scale.k);
}

namespace {

// A radix form, read into its parts. Out of line, so that the usual
// reading keeps a small frame.
[[gnu::noinline]] Checked value_through_parts(std::string_view text) {
  return number_from_parts(text, read_number_parts(text));
}

// Four digits at once: whether the four bytes of `bytes` (the first in the
// lowest byte) are all digits, and their value.
[[gnu::always_inline]] inline bool four_digits(std::uint32_t bytes, std::uint32_t& value) {
  if (non_digit_bytes(bytes) != 0) return false;
  bytes -= 0x30303030u;
  bytes = (bytes * 10 + (bytes >> 8)) & 0x00FF00FFu;
  value = (bytes * 100 + (bytes >> 16)) & 0xFFFFu;
  return true;
}

// A run of digits from p added to m (modulo 2^64: the caller looks at the
// count of digits before it trusts m): up to two words of eight bytes,
// each adding its digits at once; after one whole word, four more at once
// when four digits follow; then one digit at a time (a short run is read
// faster so where a branch predictor learns the texts, and about as fast
// where it cannot). No loop over the words: the compiler would keep their
// constants in registers that the reading would then have to save.
// Returns where the run ends.
[[gnu::always_inline]] inline const unsigned char* add_digit_run(const unsigned char* p,
                                                                 const unsigned char* end,
                                                                 std::uint64_t& m) {
  const unsigned char* const begin = p;
  int words = 0;
  for (; words != 2 && end - p >= 8; ++words) {
    const std::uint64_t word = load_word(p);
    const unsigned count = digit_run(word);
    m = m * powers_of_ten[count] + digit_run_value(word, count);
    p += count;
    if (count != 8) return p;
  }
  // The rest of a long fraction (a word read, fewer than eight bytes
  // left): the tutor's repeating decimals end so.
  if (words == 1 && end - p >= 4) {
    std::uint32_t bytes, value;
    std::memcpy(&bytes, p, 4);
    if (four_digits(bytes, value)) {
      m = m * 10000 + value;
      p += 4;
    }
  }
  // Twenty digits at most: more go to the long reading.
  const unsigned char* const stop = end - begin > long_digits ? begin + long_digits : end;
  for (; p < stop && is_digit(*p); ++p) m = m * 10 + (*p - '0');
  return p;
}

// The quotient of two significands n / s (both with the top bit set): it
// is in (1/2, 2), so its 64 bits come from n * 2^64 or n * 2^63, the
// latter when n >= s (`at_least_one`: the result's exponent one higher).
// With the exact remainder.
struct SignificandQuotient {
  std::uint64_t quotient;
  std::uint64_t remainder;
  bool at_least_one;
};
[[gnu::always_inline]] inline SignificandQuotient significand_quotient(std::uint64_t n, std::uint64_t s) {
  const bool at_least_one = n >= s;
  const platform::WideQuotient d = platform::divide_wide(n >> at_least_one, at_least_one ? n << 63 : 0, s);
  return {d.quotient, d.remainder, at_least_one};
}

// The exponent field of m over a power, m = n * 2^(63 - zeros) and the
// power s * 2^(power_field - bias - 63), from their significands' quotient.
[[gnu::always_inline]] constexpr int quotient_field(int power_field, int zeros, bool at_least_one) {
  return 2 * Extended::exponent_bias + 62 - power_field - zeros + static_cast<int>(at_least_one);
}

// m (not 0) times the table's power 10^k for 0 < |k| <= 4096: the product
// of the significands (exact_steps::wide_step), or their quotient with its
// exact remainder, rounded once to nearest, ties to even, as the
// arithmetic rounds. With m < 2^64 the result is normal and X is far from
// both limits, so no case is left to the arithmetic.
[[gnu::always_inline]] inline Checked scaled_by_table_power(bool negative, std::uint64_t m,
                                                            std::int64_t k) {
  const int zeros = std::countl_zero(m);
  const std::uint64_t n = m << zeros;
  const Extended power = power_table.values[static_cast<std::size_t>(k < 0 ? -k : k)];
  const std::uint64_t s = power.significand();
  int field;
  std::uint64_t q, low;  // the result's 64 bits, and where the rest lies against one half
  if (k > 0) {
    const exact_steps::WideStep p = exact_steps::wide_step(n, {s, 0});
    q = p.high;
    low = p.low;
    // m is n * 2^(63 - zeros), the power s * 2^(field - bias - 63).
    field = 63 - zeros + power.exponent_field() + 1 - static_cast<int>(p.shifted);
  } else {
    // The remainder against the half of s (above it, on it, below it) as
    // a low word above, on or below one half.
    const SignificandQuotient d = significand_quotient(n, s);
    q = d.quotient;
    const std::uint64_t below_half = s - d.remainder;
    // (Without a branch: which it is, is random for random texts.)
    low = (0 - static_cast<std::uint64_t>(d.remainder > below_half)) |
          (static_cast<std::uint64_t>(d.remainder == below_half) << 63);
    field = quotient_field(power.exponent_field(), zeros, d.at_least_one);
  }
  q = exact_steps::rounded_to_64_bits(q, low, field);
  return Checked(Extended::from_bits(
      static_cast<std::uint16_t>((negative ? 0x8000 : 0) | field), q));
}

// m (not 0) over the exact power 10^j, 1 <= j <= 27: the usual decimal
// fraction. The quotient of the significands with its exact remainder,
// rounded up when the remainder is above one half of the divisor. Neither
// of the cases the general rounding must look for can occur here:
//  - a tie: it would make m / 10^j a binary fraction of 65 significant
//    bits, but a binary fraction m / 10^j is m / 5^j (an integer below
//    2^64) times 2^-j;
//  - a carry out of the top bit: it would put m within 2^-65 of its own
//    size below 10^j * 2^e, a whole number or 5^j / 2^u; m is a whole
//    number below 2^64, and 5^j < 2^63, so the gap is at least 1, too wide.
[[gnu::always_inline]] inline Checked quotient_by_exact_power(bool negative, std::uint64_t m, unsigned j) {
  const int zeros = std::countl_zero(m);
  const std::uint64_t n = m << zeros;
  const Extended power = exact_powers_of_ten[j];
  const std::uint64_t s = power.significand();
  const SignificandQuotient d = significand_quotient(n, s);
  const std::uint64_t q = d.quotient + static_cast<std::uint64_t>(d.remainder > s - d.remainder);
  // (The power is positive: its sign and exponent are its exponent field.)
  const int field = quotient_field(power.sign_exponent(), zeros, d.at_least_one);
  return Checked(Extended::from_bits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | field), q));
}

// The exponent of a text whose mantissa ends at p (p != end, and *p no
// digit). The usual one, one to four digits that end the text, is read
// from the end, so that the places of its bytes are known before the
// mantissa's length is, and then only checked to begin at p; any other is
// read from p.
[[gnu::always_inline]] inline std::int64_t exponent_after(const unsigned char* p, const unsigned char* end) {
  // Each byte before a digit is at p or after it.
  const unsigned char* q = end;
  std::int64_t value = 0;
  for (std::int64_t place = 1; place != 10000 && is_digit(q[-1]); place *= 10) {
    --q;
    value += (*q - '0') * place;
  }
  const auto before = q - p;  // the letter, and the sign if any
  if (q != end && (before == 1 || (before == 2 && (p[1] == '-' || p[1] == '+'))) &&
      ((*p | 0x20) == 'e' || (*p | 0x20) == 'd')) [[likely]] {
    return before == 2 && p[1] == '-' ? -value : value;
  }
  const unsigned char* from = p;
  return read_exponent(from, end);
}

// The general scaling, out of line so that the usual reading keeps a small
// frame.
[[gnu::noinline]] Checked scaled_value_out_of_line(bool negative, std::uint64_t m, std::int64_t k) {
  // Far from both limits X needs no digit count.
  const std::int64_t decimal_exponent = k > 4900 || k < -4900 ? k + decimal_digit_count(m) : k;
  return scaled_value(negative, m, decimal_exponent, k);
}

// A text of more than 19 digits from its first digit or point, read as
// its parts are: its mantissa in one pass, then its exponent.
[[gnu::noinline]] Checked long_text_value(bool negative, const unsigned char* p, const unsigned char* end) {
  const LongMantissa r = read_long_mantissa(p, end);
  if (r.significant == 0) return Checked(signed_zero(negative));
  p = r.end;
  // The general scaling by the table's powers gives every k what
  // scaled_value gives (k = 0 too: 10^0 is exact).
  const std::int64_t k = mantissa_scale(r, read_exponent(p, end)).k;
  if (static_cast<std::uint64_t>(k + power_table_top) <= 2 * power_table_top) {
    return scaled_by_table_power(negative, r.gathered, k);
  }
  return scaled_value_out_of_line(negative, r.gathered, k);
}

// The blanks at p (blanks, tabs and line feeds: the bits 32, 9 and 10 of
// one mask) skipped.
[[gnu::always_inline]] inline const unsigned char* past_blanks(const unsigned char* p, const unsigned char* end) {
  constexpr std::uint64_t blanks = (std::uint64_t{1} << ' ') | (1u << '\t') | (1u << '\n');
  while (p != end && *p <= ' ' && ((blanks >> *p) & 1) != 0) ++p;
  return p;
}

// The text of the bytes [begin, end).
std::string_view text_of(const unsigned char* begin, const unsigned char* end) {
  return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
}

}  // namespace

// The usual text, read in one pass: blanks, a sign, at most 19 digits in
// all with at most one point, an exponent. Its value is what
// number_from_parts gives for its parts (the tests hold the two to each
// other); a text of more than 19 digits is read by the long reading, a
// radix form into its parts.
Checked text_to_number(std::string_view text) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = begin + text.size();
  const auto* p = begin;
  if (p != end && *p <= ' ') [[unlikely]] p = past_blanks(p, end);
  if (p == end) return Checked(Extended{});
  const unsigned char first = *p;
  if (first == '&') return value_through_parts(text_of(p, end));
  const bool negative = first == '-';
  p += static_cast<int>(negative) | static_cast<int>(first == '+');

  std::uint64_t m = 0;
  const unsigned char* const whole_begin = p;
  unsigned digit;
  // Twenty digits at most: more go to the long reading.
  const unsigned char* const whole_stop = end - p > long_digits ? p + long_digits : end;
  for (; p != whole_stop && (digit = *p - unsigned{'0'}) < 10; ++p) m = m * 10 + digit;
  // The digits, leading zeros too, and the power of ten of the last.
  auto digits = static_cast<std::size_t>(p - whole_begin);
  std::int64_t k = 0;
  if (p != end && *p == '.') [[likely]] {
    const unsigned char* const fraction_begin = ++p;
    p = add_digit_run(p, end, m);
    k = fraction_begin - p;
    digits = static_cast<std::size_t>(p - whole_begin) - 1;
  }
  if (digits > gathered_digits) [[unlikely]] {
    // Nineteen digits still fit: below 10^18 the first is a zero and the
    // rest are gathered; otherwise the last is dropped, and counted.
    if (digits != gathered_digits + 1) return long_text_value(negative, whole_begin, end);
    if (m >= powers_of_ten[gathered_digits]) {
      m /= 10;
      ++k;
    }
  }
  // No digit, or zeros only: zero whatever the exponent.
  if (m == 0) return Checked(signed_zero(negative));
  if (p != end) k += exponent_after(p, end);
  if (k == 0) return Checked(Extended::from_magnitude(negative, m));
  if (static_cast<std::uint64_t>(k + largest_exact_power) < largest_exact_power) {
    return quotient_by_exact_power(negative, m, static_cast<unsigned>(-k));
  }
  if (static_cast<std::uint64_t>(k + power_table_top) <= 2 * power_table_top) {
    return scaled_by_table_power(negative, m, k);
  }
  return scaled_value_out_of_line(negative, m, k);
}

ReadingLimit reading_limit(std::string_view text, const NumberParts& parts) {
  if (parts.radix) return ReadingLimit::none;
  std::size_t first = parts.mantissa_begin;
  while (first != parts.mantissa_end && (text[first] == '0' || first == parts.point)) ++first;
  if (first == parts.mantissa_end) return ReadingLimit::none;
  // X = p + e, p the digits from the first significant one to the point,
  // or minus the zeros between the point and it.
  const std::int64_t point_position =
      first < parts.point ? static_cast<std::int64_t>(parts.point - first)
                          : -static_cast<std::int64_t>(first - parts.point - 1);
  const std::int64_t decimal_exponent = point_position + parts.exponent;
  if (decimal_exponent >= decimal_exponent_limit) return ReadingLimit::saturated;
  if (decimal_exponent <= -decimal_exponent_limit) return ReadingLimit::flushed;
  return ReadingLimit::none;
}

}  // namespace cs
