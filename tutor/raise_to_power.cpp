#include "tutor/raise_to_power.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

#include "runtime/runtime_error.hpp"

namespace cs {
namespace {

constexpr std::uint64_t squaring_limit = 65536;

Checked by_squaring(const Checked& x, std::uint64_t magnitude, bool reciprocal) {
  Checked result = x;
  for (int bit = std::bit_width(magnitude) - 2; bit >= 0; --bit) {
    result = result * result;
    if ((magnitude >> bit) & 1) result = result * x;
  }
  if (reciprocal) result = Checked(Extended::from_int(1)) / result;
  return result;
}

// 2^n as an extended value, for n within the normal range.
Extended power_of_two(int n) {
  return Extended::from_bits(static_cast<std::uint16_t>(n + Extended::exponent_bias),
                             std::uint64_t{1} << 63);
}

// |x|^y = 2^(y·log2|x|), with the integral part of the exponent applied
// exactly to the extended exponent field.
double log2_of(Extended x) {
  const int field = x.exponent_field();
  const int exponent = (field == 0 ? 1 : field) - Extended::exponent_bias;
  const double significand = std::ldexp(static_cast<double>(x.significand()), -63);
  return exponent + std::log2(significand);
}

Checked through_logarithm(Extended x, Extended y, bool negative) {
  const double log2x = log2_of(x);
  const double t = to_double(y).value * log2x;
  if (std::isnan(t)) return Checked::failed(error_bad_argument);
  constexpr double top = Extended::exponent_bias + 1.0;  // beyond the largest value
  constexpr double bottom = -(Extended::exponent_bias + 64.0);  // below the smallest
  if (t >= top) return Checked::failed(error_overflow);
  if (t < bottom) {
    const Extended zero{};
    return Checked(negative ? zero.negated() : zero);
  }
  const double whole = std::floor(t);
  const Extended fraction = Extended::from_double(std::exp2(t - whole));
  // Apply 2^whole in at most two steps so that each factor stays normal.
  int n = static_cast<int>(whole);
  Checked result(fraction);
  while (n != 0) {
    const int step = n > 16000 ? 16000 : (n < -16000 ? -16000 : n);
    result = result * Checked(power_of_two(step));
    n -= step;
  }
  return negative ? -result : result;
}

}  // namespace

Checked raise_to_power(const Checked& x, const Checked& y, CallSite where) {
  if (x.faulted()) return x;
  if (y.faulted()) return y;
  const Extended base = x.value();
  const Extended exponent = y.value();
  const Extended zero{};
  if (exponent == zero) return Checked(Extended::from_int(1));
  if (base == zero) {
    if (exponent > zero) return x;
    if (exponent < zero) {
      return Checked(Extended::from_bits(0x7FFF, 0xC000000000000000u));  // quiet NaN
    }
  }
  const bool integral = round_to_integer(exponent) == exponent;
  if (base < zero && !integral) report_runtime_error(error_bad_argument, where);
  if (integral) {
    const std::uint64_t magnitude = integral_magnitude(exponent.magnitude());
    if (exponent.is_finite() && magnitude < squaring_limit) {
      return by_squaring(x, magnitude, exponent < zero);
    }
  }
  // An integral exponent this large is even unless it is below 2^64 and odd.
  bool odd = false;
  if (integral && exponent.is_finite() && exponent.exponent_field() - Extended::exponent_bias < 64) {
    odd = (integral_magnitude(exponent.magnitude()) & 1) != 0;
  }
  return through_logarithm(base, exponent, base < zero && odd);
}

}  // namespace cs
