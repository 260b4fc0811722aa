// When the steps a learner has mastered come back for review.
//
// A step enters the schedule on the day it is first mastered and is due the
// next day. Asked on or after its due day and right first time, it waits
// longer each time: 1, 3, 7, then 21 days, and every 21 days from then on.
// A miss (a wrong first answer or a hint) on any day starts it again at one
// day. A right answer before the due day, or the step shown worked, leaves
// the schedule as it is: only a review on time spaces the next one out.
//
// Days are whole days since 1970-01-01, given by the caller (the schedule
// keeps no clock).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lessons/mastery.hpp"

namespace cs {

inline constexpr std::array<int, 4> review_intervals_days = {1, 3, 7, 21};

struct ReviewEntry {
  // The interval (an index into review_intervals_days) that led to due_day.
  int stage = 0;
  std::int64_t due_day = 0;
};

// Per step kind; empty while the step has not been mastered.
using ReviewSchedule = std::array<std::optional<ReviewEntry>, step_kind_count>;

// The schedule after a problem done on `today`, with `after` the mastery
// the problem left.
ReviewSchedule reviews_after(ReviewSchedule schedule, const MasteryState& after,
                             std::span<const StepAnswer> problem, std::int64_t today);

// The steps due on `today`: the longest overdue first, ties in step order.
std::vector<StepKind> due_on(const ReviewSchedule& schedule, std::int64_t today);

// A day as "YYYY-MM-DD" (the proleptic Gregorian calendar).
std::string date_text(std::int64_t day);

// Whether each entry's stage is an index of review_intervals_days.
bool is_valid(const ReviewSchedule& schedule);

}  // namespace cs
