// Built with cs renamed: the bridge into the software-arithmetic copy of
// the number code.
#include "bench/soft_numbers.hpp"

#include <cstring>

#include "numbers/number_to_text.hpp"
#include "numbers/text_to_number.hpp"
#include "runtime/extended.hpp"

namespace soft_numbers {

std::size_t number_to_text(Bits x, char* out) {
  const cs::NumberText text =
      cs::number_to_text(cs::Extended::from_bits(x.sign_exponent, x.significand));
  std::memcpy(out, text.bytes, text.length);
  return text.length;
}

Bits text_to_number(std::string_view text) {
  const cs::Extended value = cs::text_to_number(text).value();
  return {value.sign_exponent(), value.significand()};
}

const char* arithmetic_name() { return cs::extended_arithmetic_name(); }

}  // namespace soft_numbers
