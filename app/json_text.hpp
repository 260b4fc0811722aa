// JSON text pieces shared by every JSON this program and its tools write.
#pragma once

#include <string>
#include <string_view>

namespace cs {

// Appends `utf8` as a JSON string, always valid UTF-8: quotes and
// backslashes escaped, control characters below U+0020 as \u00XX, every
// other character as its own bytes, and each ill-formed sequence (its
// maximal subpart, as console/utf8.hpp reads it) replaced by U+FFFD,
// written as its three bytes.
void append_json_string(std::string& out, std::string_view utf8);

}  // namespace cs
