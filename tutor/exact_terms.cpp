#include "tutor/exact_terms.hpp"

namespace cs {
namespace {

Text sign_and_magnitude(const Rational& r, const Text& magnitude) {
  Text text = r < 0 ? "- " : "+ ";
  text += magnitude;
  return text;
}

// A magnitude in front of an x or "(": a fraction in parentheses.
Text coefficient_magnitude(const Rational& magnitude) {
  if (denominator(magnitude) == 1) return rational_text(magnitude);
  Text text = "(";
  text += rational_text(magnitude);
  text += ')';
  return text;
}

}  // namespace

Text exact_leading_coefficient_text(const Rational& r) {
  if (r == 1) return Text{};
  if (r == -1) return "-";
  Text text = r < 0 ? "-" : "";
  text += coefficient_magnitude(abs(r));
  return text;
}

Text exact_linear_coefficient_text(const Rational& r) {
  if (r == 1 || r == -1) return sign_and_magnitude(r, Text{});
  return sign_and_magnitude(r, coefficient_magnitude(abs(r)));
}

Text exact_signed_term_text(const Rational& r) { return sign_and_magnitude(r, rational_text(abs(r))); }

Text surd_text(const Rational& coefficient, const Integer& radicand) {
  const Integer& s = numerator(coefficient);
  const Integer& q = denominator(coefficient);
  Text text = s == 1 ? Text{} : integer_text(s);
  text += '\xFB';
  text += integer_text(radicand);
  if (q != 1) {
    text += '/';
    text += integer_text(q);
  }
  return text;
}

}  // namespace cs
