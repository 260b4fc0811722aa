// The double-extended arithmetic carried out in software.
//
// These functions give, bit for bit, the results of the x87 unit running at
// 64-bit precision and rounding to nearest, ties to even: the same rounded
// values, the same NaN chosen and quieted, the same default NaN, the same
// treatment of the encodings the unit refuses, and the same fault classes.
// They work on any machine with 64-bit integers and need no floating-point
// hardware beyond the `double` they convert to and from.
//
// When the build selects the software arithmetic, the operations of
// runtime/extended.hpp forward here; the namespace also lets a test link
// them next to the native arithmetic and compare the two.
#pragma once

#include <compare>
#include <cstdint>

#include "runtime/extended.hpp"

namespace cs::soft {

Rounded add(Extended a, Extended b);
Rounded subtract(Extended a, Extended b);
Rounded multiply(Extended a, Extended b);
Rounded divide(Extended a, Extended b);

Extended round_to_integer(Extended x);
RoundedDouble to_double(Extended x);

Extended from_double(double value);

bool equal(Extended a, Extended b);
std::partial_ordering compare(Extended a, Extended b);

}  // namespace cs::soft
