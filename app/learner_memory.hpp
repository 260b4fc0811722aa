// Where practice keeps a learner's progress between runs: the learners'
// store (store/) at its default place, $XDG_STATE_HOME/complete-square/
// learners.sqlite, or ~/.local/state/complete-square/learners.sqlite when
// XDG_STATE_HOME is unset (store/store_place.hpp). The folder is made,
// private to the user, before the store is opened.
//
// Without a place (neither XDG_STATE_HOME nor HOME an absolute path), in a
// build without SQLite, or when the store cannot be opened, practice goes
// on without memory and `problem` says why in one line, without the
// program's name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lessons/learner_store.hpp"

namespace cs {

// The learner practice keeps the progress of when no --learner is given:
// one account's learners share the store, and a single learner needs no
// name.
inline constexpr std::string_view default_learner = "default";

struct LearnerMemory {
  std::unique_ptr<LearnerStore> store;  // never null
  StoreProblem problem;
};

// The store at its default place, from the environment; for reading only
// it makes nothing and writes nothing (a missing store has no learners).
LearnerMemory open_learner_memory(bool read_only);

// Whether this build has the learners' store (SQLite was found).
bool builds_learner_store();

// Today as days since 1970-01-01, from the system clock (UTC).
std::int64_t today_from_clock();

// What --progress prints: the learner's level, the mastery of each kind of
// step and when it is due for review (UTF-8 lines).
std::string progress_report(std::string_view learner, const LearnerProgress& progress,
                            std::int64_t today);

}  // namespace cs
