// What the try flow tells a watcher while it works a problem, as it
// happens: the problem begun, each prompt of a step with the answers
// judged at it so far, and each block of the derivation once its lines are
// shown, with the steps asked in it as they ended. Practice works its
// problems through the same flow, so a watcher hears every problem of it.
//
// The flow prints what it prints whether a watcher is set or not; the
// terminal sets none. The page sets one to fill its lesson step by step.
#pragma once

#include <span>

#include "exact/exact_derivation.hpp"
#include "lessons/run_record.hpp"
#include "tutor/derivation_blocks.hpp"

namespace cs {

class TryObserver {
 public:
  virtual ~TryObserver() = default;
  // The problem's blocks are about to be worked; `exact_lines` says
  // whether its lines show its exact fractions.
  virtual void problem_begun(const ExactDerivation& problem, bool exact_lines) = 0;
  // A step (or a part of one) is about to be asked: its result so far, the
  // answers and verdicts already given at it (none at its first prompt).
  virtual void step_asked(const StepResult& so_far) = 0;
  // A block's lines are shown; `judged` holds the steps asked in it, each
  // as it ended (empty for a block shown worked).
  virtual void block_done(const ExactDerivation& problem, bool exact_lines, DerivationBlock block,
                          std::span<const StepResult> judged) = 0;

 protected:
  TryObserver() = default;
  TryObserver(const TryObserver&) = default;
  TryObserver& operator=(const TryObserver&) = default;
};

}  // namespace cs
