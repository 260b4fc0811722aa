// Stand-in for the exact layer's rational header until that layer is merged.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <string>

namespace cs {

using Rational = boost::multiprecision::cpp_rational;

inline std::string rational_text(const Rational& r) {
  std::string text = numerator(r).str();
  if (denominator(r) != 1) text += "/" + denominator(r).str();
  return text;
}

}  // namespace cs
