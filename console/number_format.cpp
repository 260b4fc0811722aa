// Placeholder until the exact conversion lands.
#include "console/number_format.hpp"

#include <cstdio>
#include <cstring>

#include "console/screen.hpp"

namespace cs {

SignificantDigits significant_digits(Extended) { return {}; }

NumberText format_number(Extended x) {
  NumberText t;
  const double d = to_double(x).value;
  // A positive number gets a blank where the minus sign would stand: 2.5 gives " 2.5", -2.5 gives
  // "-2.5".
  int n = std::snprintf(t.bytes, sizeof t.bytes, "%s%.15g", d < 0 ? "" : " ", d);
  t.length = static_cast<std::uint8_t>(n);
  return t;
}

Text number_to_text(Extended x) { return Text(format_number(x).view()); }

void print_number(Console& console, Extended x) {
  NumberText t = format_number(x);
  // Overwrites the terminating zero from `snprintf`, which the view does not need because it goes
  // by length.
  t.bytes[t.length++] = ' ';
  console.print_text(t.view());
}

Text strip_leading_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Text that is empty or all blanks has no first position, and `substr` would throw on `npos`.
  return first == std::string_view::npos ? Text{} : Text(text.substr(first));
}

}  // namespace cs
