#include "exact/rational.hpp"

namespace cs {

std::string rational_text(const Rational& r) {
  const Integer& q = denominator(r);
  std::string text = numerator(r).str();
  if (q != 1) text += "/" + q.str();
  return text;
}

bool within_exact_bounds(const Integer& n) {
  if (n == 0) return true;
  // The magnitude's highest bit (the bits are the same for -n and n).
  return boost::multiprecision::msb(n.sign() < 0 ? Integer(-n) : n) < exact_bit_bound;
}

bool within_exact_bounds(const Rational& r) {
  return within_exact_bounds(numerator(r)) && within_exact_bounds(denominator(r));
}

}  // namespace cs
