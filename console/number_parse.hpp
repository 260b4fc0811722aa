// Reading a number from text. Never rejects a text: whatever cannot be read
// gives 0. The one fault it can raise (a power of ten beyond the extended
// range, for values just above the smallest decimal exponent) is carried in
// the result for the caller's guarded store.
#pragma once

#include <string_view>

#include "runtime/checked.hpp"

namespace cs {

Checked text_to_number(std::string_view text);

}  // namespace cs
