// Exact rational numbers, their texts and the bounds of the exact view.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

// Boost's cpp_int.hpp includes <iostream>, though it uses nothing of it
// but what <istream> and <ostream> declare. With GNU libstdc++ that header
// gives every file that includes it a static object which sets up the
// standard streams when the program starts, and brings the stream and
// locale code of the static runtime into the program: a run without the
// exact view paid 130,000 instructions for it (four tenths of its start).
// So <iostream> is passed over while Boost's headers are read, and a file
// that includes it later gets it whole.
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1
#define CS_IOSTREAM_PASSED_OVER
#endif
#include <boost/multiprecision/cpp_int.hpp>
#ifdef CS_IOSTREAM_PASSED_OVER
#undef _GLIBCXX_IOSTREAM
#undef CS_IOSTREAM_PASSED_OVER
#endif

namespace cs {

using Rational = boost::multiprecision::cpp_rational;
using Integer = boost::multiprecision::cpp_int;

// The most bits a numerator or denominator of the exact view may have.
inline constexpr unsigned exact_bit_bound = 20000;

// "p" or "p/q" in lowest terms, q > 1, with '-' in front when negative.
std::string rational_text(const Rational& r);

// The decimal digits of n, '-' in front when negative. (Boost's own str()
// goes through lexical_cast and so brings all of the locales into the
// WebAssembly build.)
std::string integer_text(const Integer& n);
// 10^n.
Integer power_of_ten(unsigned n);
// The integer of a run of decimal digits.
Integer integer_of_digits(std::string_view digits);

// The exact value of a finite double, from its bits (the stored tutor
// values, where their texts are past the exact view).
Rational rational_of_double(double x);

// Whether numerator and denominator both fit in exact_bit_bound bits.
bool within_exact_bounds(const Rational& r);
// Whether |n| fits in exact_bit_bound bits.
bool within_exact_bounds(const Integer& n);

}  // namespace cs
