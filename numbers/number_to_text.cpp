#include "numbers/number_to_text.hpp"

#include <cstring>

#include "numbers/decimal_scaling.hpp"
#include "numbers/exact_patterns.hpp"
#include "runtime/program_end.hpp"

namespace cs {
namespace {

constexpr Extended ten = exact_power_of_ten(1);
constexpr Extended ten_to_17 = exact_power_of_ten(17);
constexpr Extended ten_to_18 = exact_power_of_ten(18);
constexpr std::uint64_t u10_14 = 100000000000000ull;
constexpr std::uint64_t u10_15 = 1000000000000000ull;
constexpr std::uint64_t u10_18 = 1000000000000000000ull;

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The number of trailing decimal zeros of v (0 < v < 10^15), found by
// halving steps rather than digit by digit.
int trailing_zeros(std::uint64_t v) {
  int zeros = 0;
  if (v % 100000000 == 0) {
    v /= 100000000;
    zeros += 8;
  }
  if (v % 10000 == 0) {
    v /= 10000;
    zeros += 4;
  }
  if (v % 100 == 0) {
    v /= 100;
    zeros += 2;
  }
  if (v % 10 == 0) zeros += 1;
  return zeros;
}

void write_2_digits(char* out, std::uint32_t v) { std::memcpy(out, digit_pairs + 2 * v, 2); }

void write_4_digits(char* out, std::uint32_t v) {
  write_2_digits(out, v / 100);
  write_2_digits(out + 2, v % 100);
}

// Writes v (< 10^15) as exactly 15 digits, in 32-bit pieces.
void write_15_digits(char* out, std::uint64_t v) {
  const auto high = static_cast<std::uint32_t>(v / 100000000);  // 7 digits
  const auto low = static_cast<std::uint32_t>(v % 100000000);   // 8 digits
  out[0] = static_cast<char>('0' + high / 1000000);
  const std::uint32_t rest = high % 1000000;
  write_2_digits(out + 1, rest / 10000);
  write_4_digits(out + 3, rest % 10000);
  write_4_digits(out + 7, low / 10000);
  write_4_digits(out + 11, low % 10000);
}

}  // namespace

DecimalDigits decimal_digits(Extended x) {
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
  Extended n;
  for (;;) {
    // The usual scalings, by an exact power up to 10^27, are rounded on
    // the patterns here, as scale_by_power_of_ten would round them.
    const int power = 17 - d;
    Extended s;
    if (power < 1 || power > largest_exact_power ||
        !exact_steps::rounded_product(magnitude, exact_powers_of_ten[static_cast<std::size_t>(power)], s)) {
      s = scale_by_power_of_ten(magnitude, static_cast<std::int16_t>(power)).value;
    }
    Extended r = exact_steps::round_positive_to_integer(s);
    if (!less_positive(r, ten_to_18)) {
      if (!exact_steps::exact_quotient_by_power_of_ten(r, 1, r) &&
          !exact_steps::rounded_quotient_by_power_of_ten(r, 1, r)) {
        r = divide(r, ten).value;
      }
      ++d;
    }
    n = exact_steps::round_positive_to_integer(r);
    // The estimate of d can be one too high (only far below 1); then the
    // scaled value is ten times too small. Lowering d makes it grow tenfold,
    // so this repeats at most once.
    if (!less_positive(n, ten_to_17)) break;
    --d;
  }
  std::uint64_t digits18 = integral_magnitude(n);
  int q = d + 1;
  // Should the roundings carry a scaled value just below 10^19 up to it,
  // its quotient by ten would be 10^18, an integer of 19 digits; its first
  // 16 digits are then read the same way, one place further left. (No value
  // has been found that gets here; the guard keeps the digits right if one
  // does.)
  if (digits18 >= u10_18) {
    digits18 /= 10;
    ++q;
  }
  const std::uint64_t sixteen = digits18 / 100;
  std::uint64_t digits = sixteen / 10;
  if (sixteen % 10 >= 5) {
    ++digits;
    if (digits == u10_15) {
      digits = u10_14;
      ++q;
    }
  }
  return {x.sign_bit(), digits, static_cast<std::int16_t>(q)};
}

NumberText format_number(Extended x) {
  const DecimalDigits record = decimal_digits(x);
  NumberText t;
  char* out = t.bytes;
  *out++ = record.negative ? '-' : ' ';
  if (record.digits == 0) {
    *out++ = '0';
    t.length = static_cast<std::uint8_t>(out - t.bytes);
    return t;
  }
  char g[16];
  write_15_digits(g, record.digits);
  const int k = 15 - trailing_zeros(record.digits);  // digits that remain
  const int q = record.exponent;
  if (k <= q && q <= 15) {
    // Integer form: the digits, then zeros up to the point, no point.
    std::memcpy(out, g, 15);
    out += q;
  } else if (k - 15 <= q && q < k) {
    if (q >= 1) {
      std::memcpy(out, g, 15);
      out[q] = '.';
      std::memcpy(out + q + 1, g + q, 15 - q);
      out += k + 1;
    } else {
      *out++ = '.';
      std::memset(out, '0', static_cast<std::size_t>(-q));
      out += -q;
      std::memcpy(out, g, static_cast<std::size_t>(k));
      out += k;
    }
  } else {
    *out++ = g[0];
    if (k > 1) {
      *out++ = '.';
      std::memcpy(out, g + 1, 14);
      out += k - 1;
    }
    *out++ = 'E';
    int power = q - 1;
    *out++ = power < 0 ? '-' : '+';
    if (power < 0) power = -power;
    if (power >= 1000) *out++ = static_cast<char>('0' + power / 1000);
    if (power >= 100) *out++ = static_cast<char>('0' + power / 100 % 10);
    if (power >= 10) *out++ = static_cast<char>('0' + power / 10 % 10);
    *out++ = static_cast<char>('0' + power % 10);
  }
  t.length = static_cast<std::uint8_t>(out - t.bytes);
  return t;
}

Text number_to_text(Extended x) { return Text(format_number(x).view()); }

Text strip_leading_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? Text{} : Text(text.substr(first));
}

}  // namespace cs
