/*
 * Keeps a due day for each mastered step and moves it as problems are answered. An entry is a
 * stage and a day, both set through due_after, and the stage picks the next interval. The caller
 * passes in the day, and date_text turns such a day into text.
 */
#include "lessons/review_schedule.hpp"

#include <algorithm>
#include <chrono>

namespace cs {
namespace {

constexpr int last_stage = static_cast<int>(review_intervals_days.size()) - 1;

// From stage 0 set on day 100 the step is due on day 101; answered right that day, it moves to
// stage 1 and is due on day 104.
ReviewEntry due_after(int stage, std::int64_t today) {
  return {stage, today + review_intervals_days[static_cast<std::size_t>(stage)]};
}

}  // namespace

ReviewSchedule reviews_after(ReviewSchedule schedule, const MasteryState& after,
                             std::span<const StepAnswer> problem, std::int64_t today) {
  for (const StepAnswer& step : problem) {
    std::optional<ReviewEntry>& entry = schedule[static_cast<std::size_t>(step.step)];
    if (!entry || step.answer == Answer::shown_worked) continue;
    // A right first answer before the due day meets neither branch, so the entry stays unchanged.
    if (step.answer != Answer::right_first_time) {
      *entry = due_after(0, today);
    } else if (entry->due_day <= today) {
      *entry = due_after(std::min(entry->stage + 1, last_stage), today);
    }
  }
  // Runs after the answers are applied, so a step first mastered by this problem enters at stage 0
  // and is not advanced by the same answer.
  for (const StepKind kind : all_step_kinds) {
    std::optional<ReviewEntry>& entry = schedule[static_cast<std::size_t>(kind)];
    if (!entry && is_mastered(after.skill(kind))) entry = due_after(0, today);
  }
  return schedule;
}

std::vector<StepKind> due_on(const ReviewSchedule& schedule, std::int64_t today) {
  std::vector<StepKind> due;
  for (const StepKind kind : all_step_kinds) {
    const auto& entry = schedule[static_cast<std::size_t>(kind)];
    if (entry && entry->due_day <= today) due.push_back(kind);
  }
  // Reading the entries unchecked is sound because only kinds that have one were put in the list.
  std::stable_sort(due.begin(), due.end(), [&](StepKind x, StepKind y) {
    return schedule[static_cast<std::size_t>(x)]->due_day < schedule[static_cast<std::size_t>(y)]->due_day;
  });
  return due;
}

std::string date_text(std::int64_t day) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
  const auto two = [](unsigned n) { return std::string{char('0' + n / 10), char('0' + n % 10)}; };
  std::string year = std::to_string(static_cast<int>(date.year()));
  if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
  return year + "-" + two(static_cast<unsigned>(date.month())) + "-" +
         two(static_cast<unsigned>(date.day()));
}

bool is_valid(const ReviewSchedule& schedule) {
  return std::all_of(schedule.begin(), schedule.end(), [](const std::optional<ReviewEntry>& entry) {
    return !entry || (entry->stage >= 0 && entry->stage <= last_stage);
  });
}

}  // namespace cs
