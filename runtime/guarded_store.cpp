/*
 * Passes a result through two checks, evaluation faults and then rounding faults, and writes the
 * target only after both; failures share one pending slot.
 */
#include "runtime/guarded_store.hpp"

namespace cs {

void GuardedStore::record(ErrorNumber error) {
  // A later error is dropped until the slot is taken or reset.
  if (pending_error_ == error_none) pending_error_ = error;
}

ErrorNumber GuardedStore::take_pending_error() {
  const ErrorNumber error = pending_error_;
  pending_error_ = error_none;
  return error;
}

bool GuardedStore::store(double& target, const Checked& result) {
  if (result.faulted()) {
    record(result.error());
    return false;
  }
  const RoundedDouble rounded = to_double(result.value());
  const ErrorNumber error = classify_faults(rounded.faults, false);
  if (error != error_none) {
    record(error);
    return false;
  }
  target = rounded.value;
  return true;
}

}  // namespace cs
