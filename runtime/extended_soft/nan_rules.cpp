// Which NaN an operation returns when a NaN or a refused encoding is among
// its operands.
#include "runtime/extended_soft/soft_internal.hpp"

namespace cs::soft {
namespace {

Extended quieted(Extended x) {
  return Extended::from_bits(x.sign_exponent(), x.significand() | quiet_bit);
}

// Of two NaNs of the same kind, the one with the larger significand; the
// positive one when the significands are equal.
Extended larger_nan(Extended a, Extended b) {
  if (a.significand() != b.significand()) {
    return a.significand() > b.significand() ? a : b;
  }
  return a.sign_bit() ? b : a;
}

}  // namespace

Rounded propagate_nan(Extended a, Extended b) {
  if (is_unsupported(a) || is_unsupported(b)) return invalid_result();
  const unsigned faults =
      (is_signalling(a) || is_signalling(b)) ? fault_invalid : fault_none;
  if (!a.is_nan()) return {quieted(b), faults};
  if (!b.is_nan()) return {quieted(a), faults};
  if (is_signalling(a) != is_signalling(b)) {
    return {is_signalling(a) ? b : a, faults};
  }
  return {quieted(larger_nan(a, b)), faults};
}

}  // namespace cs::soft
