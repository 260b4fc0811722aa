// Multiplying an extended value by a power of ten, built in one fixed order
// of roundings from a small table. Number reading and number formatting
// share it, so both see exactly the same powers.
#pragma once

#include <cstdint>

#include "runtime/extended.hpp"

namespace cs {

// v times 10^n. The result carries the faults of its operations (only an
// overflow is possible, for powers beyond the extended range).
Rounded scale_by_power_of_ten(Extended v, std::int16_t n);

}  // namespace cs
