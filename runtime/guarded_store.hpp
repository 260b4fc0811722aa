// The guarded store: how every arithmetic result reaches a tutor value.
//
// The result is rounded to double and stored. When the evaluation faulted,
// or the rounding to double overflows, nothing is stored: the target keeps
// its value, the first fault of the run is remembered as the pending error,
// and the run goes on without a word.
#pragma once

#include "runtime/checked.hpp"
#include "runtime/error_numbers.hpp"

namespace cs {

class GuardedStore {
 public:
  // Stores `result` into `target` unless it faulted. Returns true when the
  // value was stored.
  bool store(double& target, const Checked& result);

  // The error number of the first fault not yet reported; 0 when none.
  ErrorNumber pending_error() const { return pending_error_; }
  // Hands the pending error over to the error report and clears it.
  ErrorNumber take_pending_error();
  // Records a fault (only the first one of the run is kept).
  void record(ErrorNumber error);
  void reset() { pending_error_ = error_none; }

 private:
  ErrorNumber pending_error_ = error_none;
};

}  // namespace cs
