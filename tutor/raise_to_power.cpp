/*
 * Raises a checked extended value to a signed 16-bit power by repeated squaring, with the zero
 * cases settled before the loop.
 */
#include "tutor/raise_to_power.hpp"

#include <bit>

namespace cs {

Checked raise_to_power(const Checked& x, std::int16_t y) {
  if (x.faulted()) return x;
  if (y == 0) return Checked(Extended::from_int(1));
  if (x.value().is_zero()) {
    if (y > 0) return x;
    return Checked(Extended::from_bits(Extended::exponent_mask, Extended::integer_bit | Extended::quiet_bit));  // quiet NaN
  }
  const unsigned magnitude = y < 0 ? -static_cast<unsigned>(y) : static_cast<unsigned>(y);
  Checked result = x;
  // The top bit is already in result: y = 5 (binary 101) squares to x^2, squares to x^4, then
  // multiplies to x^5.
  for (int bit = static_cast<int>(std::bit_width(magnitude)) - 2; bit >= 0; --bit) {
    result = result * result;
    if ((magnitude >> bit) & 1) result = result * x;
  }
  if (y < 0) result = Checked(Extended::from_int(1)) / result;
  return result;
}

}  // namespace cs
