// Polynomials in x with exact rational coefficients, of a bounded degree:
// the value of a typed expression.
#pragma once

#include <array>

#include "exact/rational.hpp"

namespace cs {

// The highest degree held. A typed expression past it is reported, never
// cut short.
inline constexpr int max_polynomial_degree = 9;

struct RationalPolynomial {
  // coefficients[i] multiplies x^i.
  std::array<Rational, max_polynomial_degree + 1> coefficients{};

  // The highest power with a coefficient other than 0; 0 for a constant.
  int degree() const;
  // The value at x, worked out exactly.
  Rational at(const Rational& x) const;

  friend bool operator==(const RationalPolynomial&, const RationalPolynomial&) = default;
};

RationalPolynomial constant_polynomial(const Rational& value);
// The polynomial x.
RationalPolynomial polynomial_x();

RationalPolynomial operator+(const RationalPolynomial& p, const RationalPolynomial& q);
RationalPolynomial operator-(const RationalPolynomial& p, const RationalPolynomial& q);
RationalPolynomial operator-(const RationalPolynomial& p);
// The product; the caller keeps p.degree() + q.degree() within
// max_polynomial_degree (higher terms would be lost).
RationalPolynomial operator*(const RationalPolynomial& p, const RationalPolynomial& q);
RationalPolynomial operator*(const RationalPolynomial& p, const Rational& factor);

// Whether every coefficient fits the bounds of the exact view.
bool within_exact_bounds(const RationalPolynomial& p);

}  // namespace cs
