// x raised to the power y, on extended values.
//
// Integral exponents of magnitude below 65536 go by repeated squaring, so a
// square is exactly one rounded multiplication. Other exponents go through a
// base-2 logarithm and exponential: the result then has a relative error of
// at most about (2 + |y·log2 x|) · 2^-53, the accuracy of double arithmetic
// on the logarithm.
#pragma once


#include "runtime/call_site.hpp"
#include "runtime/checked.hpp"

namespace cs {

// A negative base with a non-integral exponent is run-time error 5.
Checked raise_to_power(const Checked& x, const Checked& y,
                       CallSite where = CallSite::current());

}  // namespace cs
