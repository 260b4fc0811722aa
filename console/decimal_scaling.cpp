// Placeholder until the exact scaling lands.
#include "console/decimal_scaling.hpp"

namespace cs {

Rounded scale_by_power_of_ten(Extended v, std::int16_t) { return {v, fault_none}; }

}  // namespace cs
