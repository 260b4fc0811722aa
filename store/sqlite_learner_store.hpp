// The learners' store in one SQLite database file: each learner by name,
// with the mastery of each step kind, its review date and its most recent
// answers (answers_kept_per_step of each kind).
//
// The schema's version is the file's user_version (1). Every write is one
// transaction (BEGIN IMMEDIATE ... COMMIT); a lock held by another run is
// waited for up to the busy timeout. Opening checks the file (PRAGMA
// quick_check) and writes only to make a new store; a file that cannot be
// written says so at opening when SQLite sees it read-only, else at the
// first problem (a folder where no journal can be made). A damaged file
// (SQLite finds it corrupt or no database, the check fails, or it holds
// values no store writes) is set aside (set_aside.hpp), never overwritten.
// Learner names are bound as parameters, never put into the SQL.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "lessons/learner_store.hpp"

namespace cs {

inline constexpr int learner_store_version = 1;

struct SqliteStoreOptions {
  // How long a statement waits for another run's lock before giving up.
  std::chrono::milliseconds busy_timeout{2000};
  // Opens for reading only: nothing is created, written, or set aside, and
  // a missing file is a store with no learners in it.
  bool read_only = false;
};

struct OpenedStore {
  std::unique_ptr<LearnerStore> store;  // never null: a NullLearnerStore when it could not open
  StoreProblem problem;
};

// The store at `path`, made when missing (its directory must exist).
OpenedStore open_learner_store(const std::string& path, const SqliteStoreOptions& options = {});

}  // namespace cs
