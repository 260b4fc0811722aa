// TEMPORARY stand-in for the exact layer's interface, deleted when the exact
// layer is merged. Only what the try flow codes against.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace cs {

using Rational = boost::multiprecision::cpp_rational;

inline std::string rational_text(const Rational& r) { return r.str(); }

inline bool within_exact_bounds(const Rational& r) {
  using boost::multiprecision::msb;
  const auto n = boost::multiprecision::abs(boost::multiprecision::numerator(r));
  const auto d = boost::multiprecision::denominator(r);
  return (n == 0 || msb(n) < 20000) && msb(d) < 20000;
}

namespace stand_in {
inline Rational read_decimal(std::string_view t, std::size_t& i) {
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  boost::multiprecision::cpp_int digits = 0;
  long places = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digits = digits * 10 + (t[i] - '0');
      if (point) ++places;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  long exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    ++i;
    bool minus = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) minus = t[i++] == '-';
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) exponent = exponent * 10 + (t[i] - '0');
    if (minus) exponent = -exponent;
  }
  exponent -= places;
  Rational r(digits);
  boost::multiprecision::cpp_int ten = boost::multiprecision::pow(boost::multiprecision::cpp_int(10),
                                                                   static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
  if (exponent < 0) r /= Rational(ten); else r *= Rational(ten);
  return negative ? Rational(-r) : r;
}
}  // namespace stand_in

inline std::optional<Rational> read_exact_coefficient(std::string_view line) {
  std::string_view item = line.substr(0, line.find(','));
  std::size_t i = 0;
  Rational n = stand_in::read_decimal(item, i);
  const std::size_t slash = item.find('/');
  if (slash == std::string_view::npos) return n;
  std::size_t j = slash + 1;
  const Rational d = stand_in::read_decimal(item, j);
  if (d == 0) return n;
  return n / d;
}

struct ExactDerivation {
  Rational a, b, c;
  Rational b_over_a;
  Rational half;
  Rational addend;
  Rational moved_term;
  Rational constant;
};

inline std::optional<ExactDerivation> derive_exactly(const Rational& a, const Rational& b,
                                                     const Rational& c) {
  if (a == 0 || b == 0) return std::nullopt;
  ExactDerivation e{a, b, c, b / a, b / (2 * a), 0, 0, 0};
  e.addend = e.half * e.half;
  e.moved_term = a * e.addend;
  e.constant = c - e.moved_term;
  return e;
}

}  // namespace cs
