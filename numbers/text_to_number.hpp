// Reading a number from text. Never rejects a text: whatever cannot be read
// gives 0. The one fault it can raise (a power of ten beyond the extended
// range, for values just above the smallest decimal exponent) is carried in
// the result for the caller's guarded store.
//
// Decimal form: blanks, tabs and line feeds first, then an optional sign,
// digits with at most one point, and an optional exponent (E, e, D or d,
// an optional sign, digits; its value stops growing at 9999). The first 18
// significant digits are gathered exactly; later ones are dropped but
// counted. With X the decimal exponent of 0.d1d2... x 10^X: X >= 4933 gives
// 2^127, X <= -4933 gives 0; otherwise the gathered integer is multiplied
// or divided by the power of ten that scale_by_power_of_ten builds from 1,
// rounding once.
//
// Radix form: "&" then H (16), O or Q (8), B (2), or any other byte (8,
// read as a digit); the digits form a 16-bit number read as signed, and 0
// when there is none or the number passes 0xFFFF.
#pragma once

#include <string_view>

#include "runtime/checked.hpp"

namespace cs {

Checked text_to_number(std::string_view text);

}  // namespace cs
