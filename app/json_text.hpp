// JSON text pieces shared by every JSON this program and its tools write.
#pragma once

#include <string>
#include <string_view>

namespace cs {

// Appends `utf8` as a JSON string: quotes, backslashes and control bytes
// escaped, every other byte as it is.
void append_json_string(std::string& out, std::string_view utf8);

}  // namespace cs
