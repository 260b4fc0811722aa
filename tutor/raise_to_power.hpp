// x raised to an integral power, on extended values.
//
// By repeated squaring from the most significant bit of |y|: the running
// value starts as x and, for each further bit, is squared and, when the bit
// is 1, multiplied by x; a negative y takes the reciprocal at the end. So a
// square is exactly one rounded multiplication. y = 0 gives 1 whatever x
// is; x = 0 with y > 0 gives x itself (no multiplication), and with y < 0
// the invalid value (a quiet NaN) without a fault. The faults of the
// multiplications are carried in the result.
#pragma once

#include <cstdint>

#include "runtime/checked.hpp"

namespace cs {

Checked raise_to_power(const Checked& x, std::int16_t y);

}  // namespace cs
