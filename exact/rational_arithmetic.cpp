// Rational's fallback on Boost's cpp_rational, and its forms.
#include "exact/rational.hpp"

namespace cs {
namespace {

// Whether |n| < 2^63, so that n is a word other than the lowest int64.
bool fits_a_word(const Integer& n) {
  return n == 0 || boost::multiprecision::msb(n.sign() < 0 ? Integer(-n) : n) < 63;
}

}  // namespace

void Rational::set(const BigRational& r) {
  const Integer& n = numerator(r);
  const Integer& d = denominator(r);
  if (fits_a_word(n) && fits_a_word(d)) {
    big_.reset();
    n_ = n.convert_to<std::int64_t>();
    d_ = d.convert_to<std::int64_t>();
  } else {
    big_ = std::make_unique<BigRational>(r);
    n_ = 0;  // what is left when the value is moved away
    d_ = 1;
  }
}

Rational::Rational(const Integer& n) { set(BigRational(n)); }

Rational::Rational(const Integer& n, const Integer& d) {
  // Boost's rational of cpp_int refuses a negative denominator.
  set(d < 0 ? BigRational(Integer(-n), Integer(-d)) : BigRational(n, d));
}

Rational::Rational(const BigRational& r) { set(r); }

BigRational Rational::to_big() const {
  if (big_) return *big_;
  return BigRational(Integer(n_), Integer(d_));
}

std::string Rational::str() const { return rational_text(*this); }

Rational Rational::combined(const Rational& x, const Rational& y, char op) {
  // A small operand is made big for the one operation; a big one is used
  // where it is.
  BigRational made_x, made_y;
  const BigRational& bx = x.big_ ? *x.big_ : (made_x = x.to_big());
  const BigRational& by = y.big_ ? *y.big_ : (made_y = y.to_big());
  Rational result;
  switch (op) {
    case '+':
      result.set(BigRational(bx + by));
      break;
    case '-':
      result.set(BigRational(bx - by));
      break;
    case '*':
      result.set(BigRational(bx * by));
      break;
    default:
      result.set(BigRational(bx / by));
      break;
  }
  return result;
}

std::strong_ordering Rational::compared(const Rational& x, const Rational& y) {
  BigRational made_x, made_y;
  const BigRational& bx = x.big_ ? *x.big_ : (made_x = x.to_big());
  const BigRational& by = y.big_ ? *y.big_ : (made_y = y.to_big());
  if (bx < by) return std::strong_ordering::less;
  return bx == by ? std::strong_ordering::equal : std::strong_ordering::greater;
}

}  // namespace cs
