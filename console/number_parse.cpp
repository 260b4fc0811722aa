// Placeholder until the exact reader lands.
#include "console/number_parse.hpp"

#include <cstdlib>
#include <string>

namespace cs {

Checked text_to_number(std::string_view text) {
  const std::string s(text);
  return Checked(Extended::from_double(std::strtod(s.c_str(), nullptr)));
}

}  // namespace cs
