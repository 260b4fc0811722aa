// The lesson filled while the learner works, in Try and in Practice: the
// try flow's watcher (lessons/try_observer.hpp) hands the page one small
// JSON value per event, as it happens (page_link.hpp's page_lesson_event):
//
//   {"event":"problem","line":LINE}       a problem begun
//   {"event":"asked","step":"half","last":CHECK}
//                                          a step's prompt; CHECK the verdict
//                                          of the answer before it, or null
//   {"event":"line","line":LINE,"judged":[TRIED...]}
//                                          a block of the derivation shown,
//                                          with the steps asked in it
//   CHECK = {"verdict":"wrong","mistake":words or null,"feedback":words}
//
// LINE is the lesson's (web/lesson_result.hpp), null for a problem whose
// lines are not shown in exact fractions; TRIED is append_tried_step's.
#pragma once

#include <span>

#include "lessons/try_observer.hpp"

namespace cs::web {

class LiveLesson final : public TryObserver {
 public:
  void problem_begun(const ExactDerivation& problem, bool exact_lines) override;
  void step_asked(const StepResult& so_far) override;
  void block_done(const ExactDerivation& problem, bool exact_lines, DerivationBlock block,
                  std::span<const StepResult> judged) override;
};

}  // namespace cs::web
