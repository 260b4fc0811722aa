// The name that begins each line the program writes on standard error.
#pragma once

#include <string_view>

namespace cs {

inline constexpr std::string_view program_prefix = "complete-square: ";

}  // namespace cs
