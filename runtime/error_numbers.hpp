// The run-time error numbers. The report shows the number only.
#pragma once

#include <cstdint>

namespace cs {

using ErrorNumber = std::uint8_t;

inline constexpr ErrorNumber error_none = 0;
// A text operation got a bad position, a power got a negative base with a
// fractional exponent, or an invalid operation happened outside a division.
inline constexpr ErrorNumber error_bad_argument = 5;
// An overflow, or a value that has no text form (infinite or invalid).
inline constexpr ErrorNumber error_overflow = 6;
// A division by zero, or an invalid operation inside a division (0/0).
inline constexpr ErrorNumber error_division_by_zero = 11;
inline constexpr ErrorNumber error_text_storage_full = 14;

}  // namespace cs
