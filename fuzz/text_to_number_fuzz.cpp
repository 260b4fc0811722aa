// text_to_number on arbitrary bytes. Besides running clean under the
// sanitizers, every result must keep these properties:
//  - the only fault is the overflow of a too large power (error 6);
//  - the value is finite; a radix form gives an integer of 16 bits;
//  - blanks in front and a byte that no form can continue with behind
//    change nothing;
//  - a decimal form within the ordinary range reads close to the correctly
//    rounded value (strtold): within what the dropped digits and the
//    rounded powers of ten explain;
//  - the string form of the value reads back to a value with that same
//    form.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "numbers/number_to_text.hpp"
#include "numbers/text_to_number.hpp"
#include "support/extended_bits.hpp"

namespace {

using cs::to_long_double;

bool same(const cs::Checked& a, const cs::Checked& b) {
  return a.faulted() == b.faulted() && a.error() == b.error() &&
         (a.faulted() || a.value().same_bits(b.value()));
}

// The decimal form at the start of `text` rewritten for strtold ("e" for
// the exponent letter), with its decimal exponent X; false when there is
// none or it lies outside the ordinary range.
bool plain_decimal(std::string_view text, std::string& out) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
  bool point = false, nonzero = false;
  long before_point = 0, leading_zeros_after_point = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (c != '0') nonzero = true;
      if (!point && nonzero) ++before_point;
      if (point && !nonzero) ++leading_zeros_after_point;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    out += c;
  }
  if (!nonzero) return false;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      exponent = std::min(exponent * 10 + (text[i] - '0'), 100000L);
    }
    if (negative) exponent = -exponent;
  }
  if (out.size() > 400) return false;  // keep strtold cheap
  const long x = (before_point > 0 ? before_point : -leading_zeros_after_point) + exponent;
  if (x < -4880 || x > 4900) return false;
  out += "e" + std::to_string(exponent);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const cs::Checked r = cs::text_to_number(text);
  if (r.faulted()) {
    if (r.error() != cs::error_overflow) std::abort();
  } else if (!r.value().is_finite()) {
    std::abort();
  }

  if (!same(r, cs::text_to_number(" \t\n" + text))) std::abort();
  if (!same(r, cs::text_to_number(text + '\x01'))) std::abort();

  std::size_t first = text.find_first_not_of(" \t\n");
  if (first != std::string::npos && text[first] == '&') {
    const long double v = to_long_double(r.value());
    if (r.faulted() || v != std::floor(v) || v < -32768 || v > 32767) std::abort();
    return 0;
  }

  std::string plain;
  if (!r.faulted() && plain_decimal(text, plain)) {
    const long double got = to_long_double(r.value());
    const long double want = std::strtold(plain.c_str(), nullptr);
    // Dropped digits cost up to 10^-17 of the value, the rounded powers a
    // few steps of the last place (2^-63 each).
    if (std::fabs(got - want) > std::fabs(want) * 0x1p-56L) std::abort();
  }

  // The form of the value is a fixed point of reading and showing, within
  // the reading limits.
  if (!r.faulted()) {
    const long double magnitude = std::fabs(to_long_double(r.value()));
    if (magnitude > 1e-4900L && magnitude < 1e4900L) {
      const cs::NumberText shown = cs::number_to_text(r.value());
      const cs::Checked back = cs::text_to_number(shown.view());
      if (back.faulted() || cs::number_to_text(back.value()).view() != shown.view()) std::abort();
    }
  }
  return 0;
}
