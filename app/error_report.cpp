#include "app/error_report.hpp"

#include <string>

namespace cs {
namespace {

// The decimal text of a report number: a sign position, then the digits.
std::string signed_decimal(std::int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  return (value < 0 ? "-" : " ") + digits;
}

}  // namespace

void write_error_report(Console& console, int number, std::int32_t location) {
  console.end_line();
  console.put_chars("Error");
  console.put_chars(signed_decimal(number));
  if (number < 256 && location != 0) {
    console.put_chars(" at pgm-ctr:");
    console.put_chars(signed_decimal(location));
  }
}

}  // namespace cs
