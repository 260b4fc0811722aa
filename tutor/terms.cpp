#include "tutor/terms.hpp"

#include "numbers/number_to_text.hpp"

namespace cs {
namespace {

Text with_sign(const Text& t) {
  if (!t.empty() && t[0] == '-') return "- " + text_from(t, 2);
  return "+ " + t;
}

}  // namespace

Text coefficient_text(double x) {
  return strip_leading_blanks(number_to_text(Extended::from_double(x)));
}

Text leading_coefficient_text(double x) {
  Text t = coefficient_text(x);
  return t == "1" ? Text{} : t;
}

Text linear_coefficient_text(double x) {
  const Text t = coefficient_text(x);
  return t == "1" ? Text("+ ") : with_sign(t);
}

Text signed_term_text(double x) { return with_sign(coefficient_text(x)); }

}  // namespace cs
