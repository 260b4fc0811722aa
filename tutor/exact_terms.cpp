#include "tutor/exact_terms.hpp"

namespace cs {
namespace {

Text sign_and_magnitude(const Rational& r, const Text& magnitude) {
  return (r < 0 ? "- " : "+ ") + magnitude;
}

}  // namespace

Text exact_leading_coefficient_text(const Rational& r) {
  if (r == 1) return Text{};
  if (r == -1) return "-";
  return rational_text(r);
}

Text exact_linear_coefficient_text(const Rational& r) {
  if (r == 1 || r == -1) return sign_and_magnitude(r, Text{});
  return sign_and_magnitude(r, rational_text(abs(r)));
}

Text exact_signed_term_text(const Rational& r) { return sign_and_magnitude(r, rational_text(abs(r))); }

Text surd_text(const Rational& coefficient, const Integer& radicand) {
  const Integer& s = numerator(coefficient);
  const Integer& q = denominator(coefficient);
  Text text = s == 1 ? Text{} : s.str();
  text += "\xFB" + radicand.str();
  if (q != 1) text += "/" + q.str();
  return text;
}

}  // namespace cs
