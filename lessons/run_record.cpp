#include "lessons/run_record.hpp"

#include <algorithm>
#include <utility>

namespace cs {

int TryOutcome::right_first_time() const {
  return static_cast<int>(std::count_if(steps.begin(), steps.end(),
                                        [](const StepResult& r) { return r.right_first_time; }));
}

RunRecord record_of(TutorRecord tutor) {
  RunRecord record;
  static_cast<TutorRecord&>(record) = std::move(tutor);
  return record;
}

}  // namespace cs
