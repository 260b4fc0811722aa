/*
 * Opens the store that practice keeps progress in, and turns that progress into text. Opening
 * starts from a NullLearnerStore and replaces it only once a place is found and, for writing, its
 * directory made, so an early return still hands back a store, with the problem beside it. The
 * report compares due days with a day number of the kind today_from_clock gives.
 */
#include "app/learner_memory.hpp"

#include <chrono>
#include <cstdlib>
#include <optional>

#include "console/cp437.hpp"
#include "lessons/practice_summary.hpp"
#include "lessons/review_schedule.hpp"

#ifdef CS_HAVE_STORE
#include "host/private_directory.hpp"
#include "store/sqlite_learner_store.hpp"
#include "store/store_place.hpp"
#include "store/store_problems.hpp"
#endif

namespace cs {
namespace {

// An unset variable gives none, an empty one an empty view. The view points into the environment,
// so it must not outlive a change there.
std::optional<std::string_view> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

// The mastery as a percentage, rounded down: "97%".
std::string percent(double learned) {
  // The cast drops the fraction, so 0.999 shows as 99%, not 100%.
  return std::to_string(static_cast<int>(learned * 100)) + "%";
}

}  // namespace

LearnerMemory open_learner_memory(bool read_only) {
  LearnerMemory memory{std::make_unique<NullLearnerStore>(), std::nullopt};
#ifdef CS_HAVE_STORE
  const std::optional<StorePlace> place =
      default_store_place(environment("XDG_STATE_HOME"), environment("HOME"));
  if (!place) {
    memory.problem = "no place for the learners' store (neither XDG_STATE_HOME nor HOME is an "
                     "absolute path): going on without memory";
    return memory;
  }
  if (!read_only) {
    if (const auto failure = make_private_directory(place->directory)) {
      memory.problem = store_directory_line(failure->path, failure->error);
      return memory;
    }
  }
  SqliteStoreOptions options;
  options.read_only = read_only;
  OpenedStore opened = open_learner_store(place->file, options);
  memory.store = std::move(opened.store);
  memory.problem = std::move(opened.problem);
#else
  static_cast<void>(read_only);
  // Naming both here keeps this build from warning of an unused parameter and function.
  static_cast<void>(&environment);
  memory.problem = "this build keeps no learners' store (made without SQLite): going on without memory";
#endif
  return memory;
}

bool builds_learner_store() {
#ifdef CS_HAVE_STORE
  return true;
#else
  return false;
#endif
}

std::int64_t today_from_clock() {
  // Whole days since the epoch, so the day changes at midnight UTC, not local time.
  const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return now.time_since_epoch().count();
}

std::string progress_report(std::string_view learner, const LearnerProgress& progress,
                            std::int64_t today) {
  std::string out = "Learner: " + utf8_of_cp437(shown_name(learner)) + "\n";
  out += "Level: " + std::to_string(progress.mastery.level) + "\n";
  for (const StepKind kind : all_step_kinds) {
    const SkillState& skill = progress.mastery.skill(kind);
    std::string line = utf8_of_cp437(step_kind_label(kind)) + ": " + percent(skill.learned);
    line += std::string(", ") + mastery_word(skill);
    // Reviews are indexed by the step kind's value; a kind without an entry gets no review text.
    if (const auto& entry = progress.reviews[static_cast<std::size_t>(kind)]) {
      // The due day itself counts as due: with today 100, an entry for 100 is due now and one for
      // 101 shows its date.
      line += entry->due_day <= today ? ", due for review now"
                                      : ", review on " + date_text(entry->due_day);
    }
    out += line + "\n";
  }
  const std::vector<StepKind> due = due_on(progress.reviews, today);
  out += due.empty() ? "Nothing due for review.\n"
                     : "Due for review: " + utf8_of_cp437(step_kind_list(due)) + "\n";
  return out;
}

}  // namespace cs
