// number_to_text on arbitrary 80-bit patterns (the first ten bytes of the
// input: significand, then sign and exponent, little endian). Properties:
//  - patterns without a text form (all-ones exponent field, or a non-zero
//    field without the integer bit) are run-time error 6, nothing else is;
//  - the string form is at most 23 bytes (22 within the double range) and
//    uses only blanks, "-", "+", ".", "E" and digits; its sign position is
//    "-" exactly for a negative non-zero value;
//  - the body has at most 15 significant digits, no zero before the point
//    and no trailing zero behind it;
//  - re-reading the body gives a value within half a unit of the 15th digit
//    of the original (a hair more where the scaled integer straddles a
//    half-way point), whose string form is the same again.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "numbers/number_to_text.hpp"
#include "numbers/text_to_number.hpp"
#include "support/extended_bits.hpp"
#include "runtime/program_end.hpp"

namespace {

using cs::to_long_double;

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unsigned char bytes[10] = {};
  std::memcpy(bytes, data, size < 10 ? size : 10);
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&sign_exponent, bytes + 8, 2);
  const cs::Extended x = cs::Extended::from_bits(sign_exponent, significand);

  const int field = x.exponent_field();
  const bool refused = field == 0x7FFF || (field != 0 && (significand >> 63) == 0);
  cs::NumberText t;
  try {
    t = cs::number_to_text(x);
    check(!refused);
  } catch (const cs::RuntimeErrorRaised& e) {
    check(refused && e.number == cs::error_overflow);
    return 0;
  }
  const std::string_view form = t.view();
  const bool in_double_range = field >= 16383 - 1074 && field <= 16383 + 1023;
  check(form.size() >= 2 && form.size() <= (in_double_range ? 22u : 23u));
  check(form.find_first_not_of(" -+.E0123456789") == std::string_view::npos);
  check(form[0] == ((x.sign_bit() && field != 0) ? '-' : ' '));

  const std::string_view body = form.substr(1);
  const std::size_t e = body.find('E');
  const std::string_view mantissa = body.substr(0, e);
  int digits = 0;
  for (const char c : mantissa) digits += c >= '0' && c <= '9';
  check(digits >= 1 && digits <= 15);
  if (body != "0") check(body[0] != '0');
  if (mantissa.find('.') != std::string_view::npos) check(mantissa.back() != '0');

  if (field == 0) {
    check(body == "0");
    return 0;
  }
  const long double value = std::fabs(to_long_double(x));
  if (value < 1e-4900L || value > 1e4900L) return 0;  // beyond the reading limits
  const cs::Checked back = cs::text_to_number(body);
  check(!back.faulted());
  const long double reread = to_long_double(back.value());
  // Half a unit of the 15th digit, and the little more of a value whose
  // 18-digit scaled integer straddled a half-way point (well under 0.002
  // of a unit).
  const int q = cs::decimal_digits(x).exponent;
  check(std::fabs(reread - value) <= 0.502L * std::pow(10.0L, q - 15));
  check(cs::number_to_text(x.sign_bit() ? back.value().negated() : back.value()).view() == form);
  return 0;
}
