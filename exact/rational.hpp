// Exact rational numbers, their texts and the bounds of the exact view.
#pragma once

#include <string>

#include <boost/multiprecision/cpp_int.hpp>

namespace cs {

using Rational = boost::multiprecision::cpp_rational;
using Integer = boost::multiprecision::cpp_int;

// The most bits a numerator or denominator of the exact view may have.
inline constexpr unsigned exact_bit_bound = 20000;

// "p" or "p/q" in lowest terms, q > 1, with '-' in front when negative.
std::string rational_text(const Rational& r);

// Whether numerator and denominator both fit in exact_bit_bound bits.
bool within_exact_bounds(const Rational& r);
// Whether |n| fits in exact_bit_bound bits.
bool within_exact_bounds(const Integer& n);

}  // namespace cs
