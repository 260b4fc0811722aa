// Where a learner's practice is kept from one run to the next: the
// interface the practice uses, and the store that keeps nothing.
//
// A store that cannot go on (missing and not creatable, unwritable, in use
// by another run, damaged, full) says so once, in one line without the
// program's name that the caller prints, and from then on keeps nothing:
// the practice goes on without memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lessons/mastery.hpp"
#include "lessons/review_schedule.hpp"

namespace cs {

// What a learner's practice carries into the next problem and the next run.
struct LearnerProgress {
  MasteryState mastery = initial_mastery();
  ReviewSchedule reviews{};
};

// One step of one problem as the store keeps it.
struct RecordedAnswer {
  std::int64_t day = 0;  // days since 1970-01-01
  int level = 1;
  StepKind step = StepKind::half;
  Answer answer = Answer::shown_worked;
};

// A store keeps the most recent answers of each step kind of each learner,
// up to this many; older ones are dropped as new ones come.
inline constexpr std::size_t answers_kept_per_step = 20;

struct LearnerRecord {
  LearnerProgress progress;
  // At most answers_kept_per_step per step kind, oldest first.
  std::vector<RecordedAnswer> recent_answers;
};

// A line saying why the store stopped keeping anything, or nothing.
using StoreProblem = std::optional<std::string>;

struct LoadedLearner {
  LearnerRecord record;  // a new learner's when nothing could be read
  StoreProblem problem;
};

class LearnerStore {
 public:
  virtual ~LearnerStore() = default;
  // The learner's record; a name not seen before starts afresh (and is
  // written only with its first problem).
  virtual LoadedLearner load(std::string_view learner) = 0;
  // After each problem: the progress it left and its answers, all written
  // or none.
  virtual StoreProblem record_problem(std::string_view learner, const LearnerProgress& after,
                                      std::span<const RecordedAnswer> answers) = 0;
  // False once the store has given up (and for the store that keeps nothing).
  virtual bool remembers() const = 0;
};

// Practice without memory.
class NullLearnerStore final : public LearnerStore {
 public:
  LoadedLearner load(std::string_view) override { return {}; }
  StoreProblem record_problem(std::string_view, const LearnerProgress&,
                              std::span<const RecordedAnswer>) override {
    return std::nullopt;
  }
  bool remembers() const override { return false; }
};

inline constexpr std::size_t longest_learner_name = 64;

// Why `name` cannot name a learner, or nothing: a name is 1 to 64 bytes
// with no control character (it is shown on the terminal).
std::optional<std::string> learner_name_problem(std::string_view name);

// Whether a record could have been written by a store: its mastery and
// schedule valid, its answers of the levels and kinds there are.
bool is_valid(const LearnerRecord& record);

}  // namespace cs
