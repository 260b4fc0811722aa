// The review schedule of mastered steps, as a pure function of the answers
// and the day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lessons/review_schedule.hpp"

namespace cs {
namespace {

MasteryState with_half_learned(double learned) {
  MasteryState state = initial_mastery();
  state.skill(StepKind::half).learned = learned;
  return state;
}

TEST(ReviewSchedule, IntervalsGrowAndAMissStartsAgain) {
  // One step, answered on the given days; the day it is due after each.
  struct Event {
    std::int64_t day;
    Answer answer;
    std::int64_t due;
  };
  const std::vector<Event> events = {
      {100, Answer::right_first_time, 101},  // mastered on day 100: due the next day
      {101, Answer::right_first_time, 104},  // on time: 3 days
      {102, Answer::right_first_time, 104},  // early: no change
      {104, Answer::shown_worked, 104},      // shown worked: no change
      {106, Answer::right_first_time, 113},  // late counts as on time: 7 days
      {113, Answer::right_first_time, 134},  // 21 days
      {134, Answer::right_first_time, 155},  // and 21 from then on
      {140, Answer::wrong_first, 141},       // a miss, even early, starts again at 1 day
      {141, Answer::right_first_time, 144},
      {144, Answer::hint_first, 145},
  };
  const MasteryState mastered = with_half_learned(0.99);
  ReviewSchedule schedule{};
  for (const Event& e : events) {
    const StepAnswer answer{StepKind::half, e.answer};
    schedule = reviews_after(schedule, mastered, std::span(&answer, 1), e.day);
    ASSERT_TRUE(schedule[static_cast<std::size_t>(StepKind::half)].has_value()) << "day " << e.day;
    EXPECT_EQ(schedule[static_cast<std::size_t>(StepKind::half)]->due_day, e.due) << "day " << e.day;
    EXPECT_TRUE(is_valid(schedule));
  }
}

TEST(ReviewSchedule, OnlyMasteredStepsEnter) {
  const StepAnswer answer{StepKind::half, Answer::right_first_time};
  const ReviewSchedule schedule = reviews_after({}, with_half_learned(0.9), std::span(&answer, 1), 10);
  for (const auto& entry : schedule) EXPECT_FALSE(entry.has_value());
  // A step mastered by a problem it was not in (worked there) enters too.
  const ReviewSchedule later = reviews_after({}, with_half_learned(0.96), {}, 10);
  EXPECT_EQ(later[static_cast<std::size_t>(StepKind::half)]->due_day, 11);
}

TEST(ReviewSchedule, WhatIsDue) {
  ReviewSchedule schedule{};
  schedule[static_cast<std::size_t>(StepKind::constant)] = ReviewEntry{1, 20};
  schedule[static_cast<std::size_t>(StepKind::half)] = ReviewEntry{0, 18};
  schedule[static_cast<std::size_t>(StepKind::addend)] = ReviewEntry{2, 20};
  schedule[static_cast<std::size_t>(StepKind::factor_out)] = ReviewEntry{3, 21};
  struct Case {
    std::int64_t today;
    std::vector<StepKind> due;
  };
  const std::vector<Case> cases = {
      {17, {}},
      {18, {StepKind::half}},
      // The longest overdue first, then in step order.
      {20, {StepKind::half, StepKind::addend, StepKind::constant}},
      {30, {StepKind::half, StepKind::addend, StepKind::constant, StepKind::factor_out}},
  };
  for (const Case& c : cases) EXPECT_EQ(due_on(schedule, c.today), c.due) << "day " << c.today;
  schedule[0]->stage = 4;
  EXPECT_FALSE(is_valid(schedule));
}

}  // namespace
}  // namespace cs
