// The number forms computed the plain way, step by step with the rounded
// operations of the arithmetic and nothing taken from the patterns: the
// power walked from the table constants at every call, every product,
// quotient and integer rounding done by the arithmetic. Slow, and so
// simple that it serves the benchmarks as the reference that every result
// of the fast code is checked against before anything is timed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/decimal_scaling.hpp"
#include "runtime/extended.hpp"

namespace reference {

using cs::Extended;

// The power 10^m in the table order: the integer 10^(m mod 8) times the
// constants of the set bits of m div 8, lowest first, each rounded.
inline cs::Rounded walked_power(unsigned m) {
  std::uint64_t small = 1;
  for (unsigned i = 0; i < m % 8; ++i) small *= 10;
  cs::Rounded p{Extended::from_uint(small), cs::fault_none};
  for (unsigned j = 0; j < 10; ++j) {
    if (((m >> 3) >> j & 1u) == 0) continue;
    const cs::Rounded r = cs::multiply(p.value, cs::scaling_constants[j]);
    p = {r.value, p.faults | r.faults};
  }
  if ((m >> 3) >= 1024) p.faults |= cs::fault_overflow;
  return p;
}

// v times 10^n: at most one pre-step with C9, then the walked power,
// multiplied or divided once.
inline cs::Rounded scaled(Extended v, int n) {
  unsigned faults = cs::fault_none;
  if (n > 4096 || n < -4096) {
    const cs::Rounded r = n > 0 ? cs::multiply(v, cs::scaling_constants[9])
                                : cs::divide(v, cs::scaling_constants[9]);
    v = r.value;
    faults |= r.faults;
    n += n > 0 ? -4096 : 4096;
  }
  if (n == 0) return {v, faults};
  const cs::Rounded p = walked_power(static_cast<unsigned>(n < 0 ? -n : n));
  const cs::Rounded r = n > 0 ? cs::multiply(v, p.value) : cs::divide(v, p.value);
  return {r.value, faults | p.faults | r.faults};
}

inline bool at_least(Extended a, std::uint64_t b) {
  return (a <=> Extended::from_uint(b)) != std::partial_ordering::less;
}

// The string form of a finite value.
inline std::string string_form(Extended x) {
  if (x.exponent_field() == 0) return " 0";
  const Extended a = x.magnitude();
  const int e = x.exponent_field() - Extended::exponent_bias;
  int d = static_cast<int>(
      (static_cast<std::int64_t>(e) * 19728 - (e < 0 ? 65535 : 0)) / 65536);  // floor
  std::uint64_t n18 = 0;
  for (;;) {
    Extended r = cs::round_to_integer(scaled(a, 17 - d).value);
    if (at_least(r, 1000000000000000000ull)) {
      r = cs::divide(r, Extended::from_uint(10)).value;
      ++d;
    }
    const Extended n = cs::round_to_integer(r);
    if (at_least(n, 100000000000000000ull)) {
      n18 = cs::integral_magnitude(n);
      break;
    }
    --d;
  }
  int q = d + 1;
  std::string digits = std::to_string(n18);  // 18 digits (19 only if carried)
  if (digits.size() == 19) {
    digits.pop_back();
    ++q;
  }
  std::uint64_t fifteen = std::stoull(digits.substr(0, 15));
  if (digits[15] >= '5' && ++fifteen == 1000000000000000ull) {
    fifteen = 100000000000000ull;
    ++q;
  }
  std::string g = std::to_string(fifteen);
  while (g.size() > 1 && g.back() == '0') g.pop_back();
  const int k = static_cast<int>(g.size());
  std::string body;
  if (k <= q && q <= 15) {
    body = g + std::string(static_cast<std::size_t>(q - k), '0');
  } else if (k - 15 <= q && q < k) {
    if (q >= 1) {
      body = g.substr(0, static_cast<std::size_t>(q));
      body += '.';
      body += g.substr(static_cast<std::size_t>(q));
    } else {
      body = '.';
      body.append(static_cast<std::size_t>(-q), '0');
      body += g;
    }
  } else {
    body = g.substr(0, 1);
    if (k > 1) {
      body += '.';
      body += g.substr(1);
    }
    body += q - 1 < 0 ? "E-" : "E+";
    body += std::to_string(q - 1 < 0 ? 1 - q : q - 1);
  }
  return (x.sign_bit() ? "-" : " ") + body;
}

// The value of a text in the decimal form; no value when building the
// power overflows.
inline std::optional<Extended> decimal_value(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n')) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  const auto is_digit = [&](std::size_t at) { return at < t.size() && t[at] >= '0' && t[at] <= '9'; };
  std::uint64_t m = 0;
  long significant = 0, point = 0;
  bool any_digit = false, seen_point = false, leading = true;
  long zeros_after_point = 0;
  for (;; ++i) {
    if (is_digit(i)) {
      any_digit = true;
      if (leading && t[i] == '0') {
        if (seen_point) ++zeros_after_point;
        continue;
      }
      leading = false;
      if (significant < 18) m = m * 10 + static_cast<std::uint64_t>(t[i] - '0');
      ++significant;
      if (!seen_point) ++point;
    } else if (i < t.size() && t[i] == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
  }
  if (significant != 0 && point == 0) point = -zeros_after_point;
  long e = 0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    ++i;
    bool minus = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) minus = t[i++] == '-';
    for (; is_digit(i); ++i) e = e * 10 + (t[i] - '0') > 9999 ? 9999 : e * 10 + (t[i] - '0');
    if (minus) e = -e;
  }
  const Extended zero = negative ? Extended{}.negated() : Extended{};
  if (!any_digit || significant == 0) return zero;
  const long x = point + e;
  if (x >= 4933) {
    const Extended limit = Extended::from_bits(Extended::exponent_bias + 127, std::uint64_t{1} << 63);
    return negative ? limit.negated() : limit;
  }
  if (x <= -4933) return zero;
  const long k = e + point - (significant < 18 ? significant : 18);
  const cs::Rounded p = scaled(Extended::from_uint(1), static_cast<int>(k < 0 ? -k : k));
  const Extended mv = Extended::from_uint(m);
  const cs::Rounded r = k >= 0 ? cs::multiply(mv, p.value) : cs::divide(mv, p.value);
  if ((p.faults | r.faults) != cs::fault_none) return std::nullopt;
  return negative ? r.value.negated() : r.value;
}

}  // namespace reference
