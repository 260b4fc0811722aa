// Exact comparisons. A NaN or a refused encoding is unordered with
// everything; the two zeros are equal.
#include "runtime/extended_soft/soft_extended.hpp"
#include "runtime/extended_soft/soft_internal.hpp"

namespace cs::soft {
namespace {

// The magnitude as one number that orders like the value: subnormals and
// pseudo-denormals count with exponent field 1, where a subnormal's missing
// integer bit still keeps it below every normal of field 1.
u128 magnitude_key(Extended x) {
  const int field = x.exponent_field() == 0 ? 1 : x.exponent_field();
  return (static_cast<u128>(field) << 64) | static_cast<u128>(x.significand());
}

}  // namespace

std::partial_ordering compare(Extended a, Extended b) {
  if (decides_result(a) || decides_result(b)) return std::partial_ordering::unordered;
  if (a.is_zero() && b.is_zero()) return std::partial_ordering::equivalent;
  if (a.sign_bit() != b.sign_bit()) {
    return a.sign_bit() ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  const u128 ka = magnitude_key(a);
  const u128 kb = magnitude_key(b);
  if (ka == kb) return std::partial_ordering::equivalent;
  const bool a_smaller = ka < kb;
  return a_smaller != a.sign_bit() ? std::partial_ordering::less
                                   : std::partial_ordering::greater;
}

bool equal(Extended a, Extended b) { return compare(a, b) == 0; }

}  // namespace cs::soft
