/*
 * Exact arithmetic on polynomials in x, held as coefficients indexed by power up to
 * max_polynomial_degree. Sums, negation and scaling go coefficient by coefficient, and subtraction
 * is built from the first two. Products and evaluation combine powers, and each operation returns
 * a new polynomial or value.
 */
#include "exact/rational_polynomial.hpp"

#include <cstddef>

namespace cs {
namespace {

constexpr std::size_t terms = max_polynomial_degree + 1;

}  // namespace

int RationalPolynomial::degree() const {
  for (int i = max_polynomial_degree; i > 0; --i) {
    if (coefficients[static_cast<std::size_t>(i)] != 0) return i;
  }
  // Constants end here, and so does the zero polynomial, so degree 0 does not imply a nonzero
  // value.
  return 0;
}

Rational RationalPolynomial::at(const Rational& x) const {
  Rational value = 0;
  // Horner's rule from the highest power down: 2x² + 3x + 1 at x = 2 goes 2, 7, 15.
  for (std::size_t i = terms; i-- > 0;) value = value * x + coefficients[i];
  return value;
}

RationalPolynomial constant_polynomial(const Rational& value) {
  RationalPolynomial p;
  p.coefficients[0] = value;
  return p;
}

RationalPolynomial polynomial_x() {
  RationalPolynomial p;
  p.coefficients[1] = 1;
  return p;
}

RationalPolynomial operator+(const RationalPolynomial& p, const RationalPolynomial& q) {
  RationalPolynomial sum = p;
  for (std::size_t i = 0; i < terms; ++i) sum.coefficients[i] += q.coefficients[i];
  return sum;
}

RationalPolynomial operator-(const RationalPolynomial& p) {
  RationalPolynomial negated = p;
  for (Rational& c : negated.coefficients) c = -c;
  return negated;
}

RationalPolynomial operator-(const RationalPolynomial& p, const RationalPolynomial& q) {
  return p + -q;
}

RationalPolynomial operator*(const RationalPolynomial& p, const RationalPolynomial& q) {
  RationalPolynomial product;
  const auto p_degree = static_cast<std::size_t>(p.degree());
  const auto q_degree = static_cast<std::size_t>(q.degree());
  for (std::size_t i = 0; i <= p_degree; ++i) {
    if (p.coefficients[i] == 0) continue;
    // Terms above max_polynomial_degree are left out, so the product is exact only when the two
    // degrees add up to no more than that; a caller has to check this beforehand.
    for (std::size_t j = 0; j <= q_degree && i + j < terms; ++j) {
      product.coefficients[i + j] += p.coefficients[i] * q.coefficients[j];
    }
  }
  return product;
}

RationalPolynomial operator*(const RationalPolynomial& p, const Rational& factor) {
  RationalPolynomial product = p;
  for (Rational& c : product.coefficients) c *= factor;
  return product;
}

bool within_exact_bounds(const RationalPolynomial& p) {
  for (const Rational& c : p.coefficients) {
    if (!within_exact_bounds(c)) return false;
  }
  return true;
}

}  // namespace cs
