/*
 * Carries the first fault through a chain of arithmetic: each operator passes its rounded
 * operation to checked_result, which skips it when an operand has already faulted.
 */
#include "runtime/checked.hpp"

namespace cs {

ErrorNumber classify_faults(unsigned faults, bool in_division) {
  if (faults & fault_invalid) {
    return in_division ? error_division_by_zero : error_bad_argument;
  }
  if (faults & fault_divide_by_zero) return error_division_by_zero;
  if (faults & fault_overflow) return error_overflow;
  return error_none;
}

Checked checked_result(const Checked& a, const Checked& b,
                       Rounded (*op)(Extended, Extended), bool in_division) {
  // The left operand is tested first, so with a holding error 6 and b holding 11 the result
  // carries 6.
  if (a.faulted()) return a;
  if (b.faulted()) return b;
  const Rounded r = op(a.value(), b.value());
  const ErrorNumber error = classify_faults(r.faults, in_division);
  // On a fault the rounded value, such as an infinity, is dropped.
  return error == error_none ? Checked(r.value) : Checked::failed(error);
}

Checked operator+(const Checked& a, const Checked& b) {
  return checked_result(a, b, add, false);
}
Checked operator-(const Checked& a, const Checked& b) {
  return checked_result(a, b, subtract, false);
}
Checked operator*(const Checked& a, const Checked& b) {
  return checked_result(a, b, multiply, false);
}
Checked operator/(const Checked& a, const Checked& b) {
  return checked_result(a, b, divide, true);
}

}  // namespace cs
