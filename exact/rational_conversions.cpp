// Rational from a double and from a text. A file of their own: Boost's
// conversion from a double calls frexpl and ldexpl, so a program that
// linked it without using it would load the maths library at every start.
#include <string>

#include "exact/rational.hpp"

namespace cs {

Rational::Rational(double x) { set(BigRational(x)); }

Rational::Rational(std::string_view text) { set(BigRational(std::string(text))); }

}  // namespace cs
