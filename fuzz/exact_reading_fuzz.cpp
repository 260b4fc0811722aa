// The exact reading on arbitrary bytes, against the double reader and the
// tutor's own entry. Besides running clean under the sanitizers:
//  - reading stops at the same byte for both paths: the text cut there
//    gives the same parts, the same extended value (bit for bit) and the
//    same exact value;
//  - a plain reading (no slash) that the tutor's store takes gives an
//    exact value within one unit in the last place of the double the store
//    holds, wherever that double is normal; one the store refuses gives 0;
//  - a typed line (its first text item, the fraction rule) read exactly
//    lies within two units in the last place of the coefficient the
//    tutor's entry stores, where that is normal, and is 0 or below the
//    normal range where the tutor holds 0 (for a fraction, where the
//    tutor's n is normal: the tutor divides n as stored, the exact view
//    the exact n).
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exact/exact_reading.hpp"
#include "runtime/guarded_store.hpp"
#include "runtime/text.hpp"
#include "unit/support/whole_run.hpp"

namespace {

using cs::Rational;

void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
  }
}

bool same_parts(const cs::NumberParts& a, const cs::NumberParts& b) {
  return a.mantissa_begin == b.mantissa_begin && a.point == b.point &&
         a.mantissa_end == b.mantissa_end && a.end == b.end && a.exponent == b.exponent &&
         a.radix_value == b.radix_value && a.negative == b.negative && a.radix == b.radix;
}

bool same_reading(const cs::ExactReading& a, const cs::ExactReading& b) {
  return a.limit == b.limit && a.value == b.value;
}

// |exact - d| <= units · ulp(d), for a normal double d.
bool within_units(const Rational& exact, double d, int units) {
  const double magnitude = std::fabs(d);
  const Rational ulp = Rational(std::nextafter(magnitude, INFINITY)) - Rational(magnitude);
  return abs(exact - Rational(d)) <= units * ulp;
}

bool is_normal(double d) { return std::isnormal(d); }

void check_text(std::string_view text) {
  const cs::NumberParts parts = cs::read_number_parts(text);
  require(parts.end <= text.size(), "reading stops inside the text");
  const std::string_view read = text.substr(0, parts.end);
  const cs::NumberParts again = cs::read_number_parts(read);
  require(same_parts(parts, again), "the text cut where reading stops has the same parts");
  const cs::Checked value = cs::number_from_parts(text, parts);
  const cs::Checked cut = cs::text_to_number(read);
  require(value.faulted() == cut.faulted() &&
              (value.faulted() || value.value().same_bits(cut.value())),
          "the cut text reads to the same extended value");
  require(same_reading(cs::exact_value(text, parts), cs::exact_value(read, again)),
          "the cut text reads to the same exact value");

  if (text.find('/') != std::string_view::npos) return;
  cs::GuardedStore store;
  double stored = 0;
  const bool taken = store.store(stored, value);
  const cs::ExactReading exact = cs::read_exact_text(text);
  if (!taken) {
    require(exact.limit == cs::ExactLimit::none && exact.value == 0,
            "a refused store leaves 0");
    return;
  }
  if (exact.limit != cs::ExactLimit::none) return;
  if (is_normal(stored)) {
    require(within_units(exact.value, stored, 1), "the double lies within one ulp of the exact value");
  }
}

// Bytes as a line typed into the tutor: the editing keys (Backspace, Esc,
// Enter, line feed) become ordinary bytes, and the line is cut at 255.
std::string typed_line(const std::uint8_t* data, std::size_t size) {
  std::string line;
  for (std::size_t i = 0; i < size && line.size() < 255; ++i) {
    const char c = static_cast<char>(data[i]);
    line += c == 8 || c == 10 || c == 13 || c == 27 ? 'x' : c;
  }
  return line;
}

void check_line(const std::string& line) {
  // The tutor divides the stored double n, the exact view the exact n: an
  // n that underflows in the store is compared nowhere.
  std::size_t position = 0;
  const cs::Text item = cs::next_text_item(line, position);
  const std::size_t slash = item.find('/');
  if (slash != std::string::npos) {
    const cs::Checked n = cs::text_to_number(std::string_view(item).substr(0, slash));
    if (n.faulted() || !is_normal(cs::to_double(n.value()).value)) return;
  }
  const cs::testing::WholeRun run = cs::testing::run_entry_typed(line + "\n1\n1\n");
  const double a = run.values.a;
  const std::optional<Rational> exact = cs::read_exact_coefficient(line);
  if (!exact) return;  // too large or too small to show exactly
  if (a == 0) {
    require(abs(*exact) < Rational(DBL_MIN), "the tutor's 0 is an exact 0 or an underflow");
  } else if (is_normal(a)) {
    require(within_units(*exact, a, 2), "the tutor's coefficient lies within two ulps");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_text(text);
  check_line(typed_line(data, size));
  return 0;
}
