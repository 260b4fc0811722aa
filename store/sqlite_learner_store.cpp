/*
 * Opens, reads and writes the learners' database, and turns each SQLite failure or impossible row
 * into a message for the learner instead of an exception. Opening examines the file inside a
 * transaction and yields either a working store or a NullLearnerStore. Loading reads a learner's
 * row, skills and answers in one transaction and checks the whole; recording checks first, then
 * writes all of it in one transaction. After any failure the store drops its connection for good:
 * later loads are empty and later records do nothing. The connection is closed before a damaged
 * file is renamed.
 */
#include "store/sqlite_learner_store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "store/set_aside.hpp"
#include "store/sqlite_connection.hpp"
#include "store/store_problems.hpp"

namespace cs {
namespace {

// Version 1. Each learner's mastery and review entry of a step kind is one
// row of skill; answer keeps the most recent answers of each step kind.
constexpr const char* schema_v1 = R"(
CREATE TABLE learner (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  level INTEGER NOT NULL,
  level_opening INTEGER NOT NULL,
  poor_problems_in_a_row INTEGER NOT NULL
);
CREATE TABLE skill (
  learner INTEGER NOT NULL REFERENCES learner (id),
  step TEXT NOT NULL,
  learned REAL NOT NULL,
  introduced INTEGER NOT NULL,
  misses_in_a_row INTEGER NOT NULL,
  show_worked_next INTEGER NOT NULL,
  review_stage INTEGER,
  review_due_day INTEGER,
  PRIMARY KEY (learner, step)
) WITHOUT ROWID;
CREATE TABLE answer (
  id INTEGER PRIMARY KEY,
  learner INTEGER NOT NULL REFERENCES learner (id),
  step TEXT NOT NULL,
  day INTEGER NOT NULL,
  level INTEGER NOT NULL,
  answer TEXT NOT NULL
);
CREATE INDEX answer_by_step ON answer (learner, step, id);
PRAGMA user_version = 1;
)";

// Rows that hold values no store writes.
struct Damaged {
  std::string why;
};

// Compares the primary code, so extended forms count too: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool is_damage(const SqliteFailure& failure) {
  return failure.primary() == SQLITE_CORRUPT || failure.primary() == SQLITE_NOTADB;
}

std::int64_t whole(const SqliteStatement& row, int column) {
  // SQLite reads NULL as 0, which would pass for a real value.
  if (row.is_null(column)) throw Damaged{"a missing number"};
  return row.integer(column);
}

int small_whole(const SqliteStatement& row, int column) {
  const std::int64_t value = whole(row, column);
  // Checked at 64 bits before narrowing, so that an oversized number is reported and not cut down
  // to a plausible one.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    throw Damaged{"a number out of range"};
  }
  return static_cast<int>(value);
}

bool flag(const SqliteStatement& row, int column) {
  const std::int64_t value = whole(row, column);
  if (value != 0 && value != 1) throw Damaged{"a flag that is neither 0 nor 1"};
  return value == 1;
}

// The kind found here is later used as an index into the reviews, so an unknown name must stop the
// read.
StepKind kind_in(const SqliteStatement& row, int column) {
  const auto kind = step_kind_named(row.text(column));
  if (!kind) throw Damaged{"an unknown step kind"};
  return *kind;
}

// Fills in only the kinds that have a row; the others keep the state `progress` came with.
void read_skills(SqliteConnection& db, std::int64_t id, LearnerProgress& progress) {
  SqliteStatement skills = db.prepare(
      "SELECT step, learned, introduced, misses_in_a_row, show_worked_next, review_stage, review_due_day "
      "FROM skill WHERE learner = ?1");
  skills.bind(1, id);
  while (skills.step()) {
    const StepKind kind = kind_in(skills, 0);
    SkillState& skill = progress.mastery.skill(kind);
    skill.learned = skills.real(1);
    skill.introduced = flag(skills, 2);
    skill.misses_in_a_row = small_whole(skills, 3);
    skill.show_worked_next = flag(skills, 4);
    auto& review = progress.reviews[static_cast<std::size_t>(kind)];
    // A NULL stage means no review is planned. With a stage present the due day must be there too,
    // or whole() reports damage.
    if (skills.is_null(5)) {
      review.reset();
    } else {
      review = ReviewEntry{small_whole(skills, 5), whole(skills, 6)};
    }
  }
}

// The most recent answers of each kind, oldest first: a bounded read
// whatever the table holds.
std::vector<RecordedAnswer> read_answers(SqliteConnection& db, std::int64_t id) {
  // Prepared once and run for each kind. DESC with LIMIT picks the newest rows, so they arrive
  // newest first and are put in order afterwards.
  SqliteStatement answers = db.prepare(
      "SELECT id, day, level, answer FROM answer WHERE learner = ?1 AND step = ?2 "
      "ORDER BY id DESC LIMIT ?3");
  std::vector<std::pair<std::int64_t, RecordedAnswer>> found;
  for (const StepKind kind : all_step_kinds) {
    answers.bind(1, id).bind(2, step_kind_name(kind)).bind(3, static_cast<std::int64_t>(answers_kept_per_step));
    while (answers.step()) {
      const auto answer = answer_named(answers.text(3));
      if (!answer) throw Damaged{"an unknown answer"};
      // The row id is kept beside the answer only for sorting: it gives the order of insertion
      // across kinds, which the day alone can't.
      found.push_back({whole(answers, 0), RecordedAnswer{whole(answers, 1), small_whole(answers, 2), kind, *answer}});
    }
    answers.reset();
  }
  // The rows lie grouped by kind, each group newest first: ids 9, 4 of one kind and 7 of the next
  // become 4, 7, 9.
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<RecordedAnswer> in_order;
  in_order.reserve(found.size());
  for (const auto& [row, answer] : found) in_order.push_back(answer);
  return in_order;
}

LearnerRecord read_learner(SqliteConnection& db, std::string_view name) {
  LearnerRecord record;
  SqliteStatement learner =
      db.prepare("SELECT id, level, level_opening, poor_problems_in_a_row FROM learner WHERE name = ?1");
  learner.bind(1, name);
  // A name not in the table is a new learner, not damage: the default record goes back.
  if (!learner.step()) return record;
  const std::int64_t id = whole(learner, 0);
  record.progress.mastery.level = small_whole(learner, 1);
  record.progress.mastery.level_opening = flag(learner, 2);
  record.progress.mastery.poor_problems_in_a_row = small_whole(learner, 3);
  read_skills(db, id, record.progress);
  record.recent_answers = read_answers(db, id);
  // Catches values that fit their types but not the record's own rules. Damaged thrown here passes
  // through the transaction, which rolls back, and is caught in load().
  if (!is_valid(record)) throw Damaged{"values out of their ranges"};
  return record;
}

// Must run inside a write transaction: the learner, skills, new answers and trimming are separate
// statements, and a failure between them would leave a half-written state.
void write_problem(SqliteConnection& db, std::string_view name, const LearnerProgress& after,
                   std::span<const RecordedAnswer> answers) {
  const MasteryState& mastery = after.mastery;
  // Updates in place on a known name, so the learner keeps the id that the skill and answer rows
  // refer to. A REPLACE would delete the row and insert it under a new id.
  db.prepare(
        "INSERT INTO learner (name, level, level_opening, poor_problems_in_a_row) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (name) DO UPDATE SET level = excluded.level, level_opening = excluded.level_opening, "
        "poor_problems_in_a_row = excluded.poor_problems_in_a_row")
      .bind(1, name)
      .bind(2, std::int64_t{mastery.level})
      .bind(3, std::int64_t{mastery.level_opening})
      .bind(4, std::int64_t{mastery.poor_problems_in_a_row})
      .step();
  // Looked up by name because the id is needed whether the row was just inserted or only updated.
  SqliteStatement learner = db.prepare("SELECT id FROM learner WHERE name = ?1");
  learner.bind(1, name).step();
  const std::int64_t id = learner.integer(0);

  SqliteStatement skill = db.prepare(
      "INSERT OR REPLACE INTO skill (learner, step, learned, introduced, misses_in_a_row, show_worked_next, "
      "review_stage, review_due_day) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  // Writes a row for each kind, changed or not; the key (learner, step) makes it replace the
  // earlier one.
  for (const StepKind kind : all_step_kinds) {
    const SkillState& state = mastery.skill(kind);
    skill.bind(1, id)
        .bind(2, step_kind_name(kind))
        .bind(3, state.learned)
        .bind(4, std::int64_t{state.introduced})
        .bind(5, std::int64_t{state.misses_in_a_row})
        .bind(6, std::int64_t{state.show_worked_next});
    if (const auto& review = after.reviews[static_cast<std::size_t>(kind)]) {
      skill.bind(7, std::int64_t{review->stage}).bind(8, review->due_day);
    } else {
      // Both are NULL together, the form read_skills() takes for no review.
      skill.bind_null(7).bind_null(8);
    }
    skill.step();
    skill.reset();
  }

  SqliteStatement answer =
      db.prepare("INSERT INTO answer (learner, step, day, level, answer) VALUES (?1, ?2, ?3, ?4, ?5)");
  for (const RecordedAnswer& a : answers) {
    answer.bind(1, id)
        .bind(2, step_kind_name(a.step))
        .bind(3, a.day)
        .bind(4, std::int64_t{a.level})
        .bind(5, answer_name(a.answer))
        .step();
    answer.reset();
  }
  // The subquery finds the newest row that is one too many, and it goes with all older ones. Were
  // 3 kept, ids 1 to 5 would give 2 at offset 3, leaving 3, 4 and 5. With no such row it is NULL,
  // the comparison is never true and nothing is deleted.
  SqliteStatement trim = db.prepare(
      "DELETE FROM answer WHERE learner = ?1 AND step = ?2 AND id <= (SELECT id FROM answer "
      "WHERE learner = ?1 AND step = ?2 ORDER BY id DESC LIMIT 1 OFFSET ?3)");
  for (const StepKind kind : all_step_kinds) {
    trim.bind(1, id).bind(2, step_kind_name(kind)).bind(3, static_cast<std::int64_t>(answers_kept_per_step)).step();
    trim.reset();
  }
}

// Sets the damaged file at `path` aside and says so.
std::string set_aside_line(const std::string& path, std::string_view why) {
  const SetAside aside = set_aside(path);
  // The file is still in its old place, so the line carries both reasons: why it couldn't be moved
  // and what was wrong with it.
  if (!aside.moved) return damaged_store_line(path, "", aside.error + "; it was damaged: " + std::string(why));
  return damaged_store_line(path, aside.path, why);
}

// What a failed call leaves the learner told: a damaged file that may be
// written is set aside; otherwise the failure as SQLite gave it.
StoreProblem failed_line(const std::string& path, bool read_only, const SqliteFailure& failure) {
  // Callers close their connection before coming here, because this may rename the file.
  if (is_damage(failure) && !read_only) return set_aside_line(path, failure.message);
  return store_failure_line(path, failure);
}

// The same for a file found damaged by its rows or its check.
StoreProblem damaged_line(const std::string& path, bool read_only, const std::string& why) {
  // Dressed as SQLITE_CORRUPT so that is_damage() accepts it and the read-only rule is applied in
  // one place.
  return failed_line(path, read_only, SqliteFailure{SQLITE_CORRUPT, 0, why});
}

// What opening found in the file.
enum class Found { ready, empty, newer, foreign, damaged };

struct Opening {
  Found found = Found::ready;
  std::int64_t version = 0;
};

std::int64_t single_integer(SqliteConnection& db, const char* sql) {
  SqliteStatement statement = db.prepare(sql);
  statement.step();
  return statement.integer(0);
}

// Reads the version and checks the file; makes the tables in a new one.
// A store that has them is not written here: a damaged one is set aside
// as it was found.
Opening examine(SqliteConnection& db, bool read_only) {
  // Runs within the caller's transaction. For a writable store that is an immediate one, so of two
  // runs opening the same new file the second waits, then finds version 1 and makes no tables.
  Opening opening;
  opening.version = single_integer(db, "PRAGMA user_version");
  if (opening.version > learner_store_version) {
    opening.found = Found::newer;
  } else if (opening.version < 1) {
    // No version but something in the schema: the database belongs to something else and is left
    // alone.
    if (single_integer(db, "SELECT count(*) FROM sqlite_schema") > 0) {
      opening.found = Found::foreign;
    } else if (read_only) {
      opening.found = Found::empty;
    } else {
      // The version is set in the same transaction as the tables, so a failure midway leaves
      // neither. `found` stays ready.
      db.execute(schema_v1);
    }
  } else {
    SqliteStatement check = db.prepare("PRAGMA quick_check");
    // A sound database gives the single row "ok"; otherwise the rows describe what is wrong.
    if (!check.step() || check.text(0) != "ok") opening.found = Found::damaged;
  }
  return opening;
}

// A null db_ is the given-up state: there is no way back to a connection, so the learner is told
// of a failure once and the lesson can go on without memory.
class SqliteLearnerStore final : public LearnerStore {
 public:
  SqliteLearnerStore(std::string path, std::unique_ptr<SqliteConnection> db, bool read_only)
      : path_(std::move(path)), db_(std::move(db)), read_only_(read_only) {}

  LoadedLearner load(std::string_view learner) override {
    LoadedLearner loaded;
    if (!db_) return loaded;
    try {
      // One transaction for all the queries, so another run's write can't fall between the level
      // and the skills.
      in_read_transaction(*db_, [&] { loaded.record = read_learner(*db_, learner); });
    } catch (const SqliteFailure& failure) {
      // Returns a fresh record, not the one in `loaded`.
      return {{}, give_up(failure)};
    } catch (const Damaged& damaged) {
      return {{}, give_up_damaged(damaged.why)};
    }
    return loaded;
  }

  StoreProblem record_problem(std::string_view learner, const LearnerProgress& after,
                              std::span<const RecordedAnswer> answers) override {
    // Nothing to report: a read-only store isn't meant to keep anything, and a closed one has
    // already given its reason.
    if (!db_ || read_only_) return std::nullopt;
    if (auto why = learner_name_problem(learner)) return refuse(*why);
    // The same check as on reading. A state that fails it, once written, would make the next load
    // take the file for damaged and set it aside.
    LearnerRecord checked{after, {answers.begin(), answers.end()}};
    if (!is_valid(checked)) return refuse("a state out of its ranges");
    try {
      in_write_transaction(*db_, [&] { write_problem(*db_, learner, after, answers); });
    } catch (const SqliteFailure& failure) {
      return give_up(failure);
    }
    return std::nullopt;
  }

  bool remembers() const override { return db_ != nullptr && !read_only_; }

 private:
  StoreProblem refuse(std::string_view why) {
    // Refusing also ends the store's use, though the file itself is untouched.
    db_.reset();
    return refused_record_line(why);
  }

  StoreProblem give_up(const SqliteFailure& failure) {
    // Closed first, since failed_line() may rename the file. `failure` holds its own copy of the
    // message and doesn't need the connection.
    db_.reset();
    return failed_line(path_, read_only_, failure);
  }

  StoreProblem give_up_damaged(const std::string& why) {
    db_.reset();
    return damaged_line(path_, read_only_, why);
  }

  std::string path_;
  std::unique_ptr<SqliteConnection> db_;
  bool read_only_;
};

// Lets callers use the store without a null check; `problem` is empty when there is nothing to
// tell.
OpenedStore without_memory(StoreProblem problem) {
  return {std::make_unique<NullLearnerStore>(), std::move(problem)};
}

}  // namespace

OpenedStore open_learner_store(const std::string& path, const SqliteStoreOptions& options) {
  std::error_code error;
  // Settled before connecting, because a read-only open of a missing file would fail. If its
  // existence can't be determined, the open goes ahead and reports the reason.
  if (options.read_only && !std::filesystem::exists(path, error) && !error) return without_memory(std::nullopt);
  std::unique_ptr<SqliteConnection> db;
  Opening opening;
  try {
    db = std::make_unique<SqliteConnection>(path, options.read_only, options.busy_timeout);
    // SQLite may quietly fall back to reading only when the file is write-protected. Asking now
    // reports it at opening, not at the first answer.
    if (!options.read_only && db->read_only()) {
      throw SqliteFailure{SQLITE_READONLY, 0, "the file is read-only"};
    }
    if (options.read_only) {
      in_read_transaction(*db, [&] { opening = examine(*db, true); });
    } else {
      // Takes the write lock even when the tables exist, since whether they must be made is known
      // only after looking.
      in_write_transaction(*db, [&] { opening = examine(*db, false); });
    }
  } catch (const SqliteFailure& failure) {
    // Closes the file before it may be renamed; null already if the connection itself failed to
    // open.
    db.reset();
    return without_memory(failed_line(path, options.read_only, failure));
  }
  switch (opening.found) {
    case Found::ready:
      return {std::make_unique<SqliteLearnerStore>(path, std::move(db), options.read_only), std::nullopt};
    case Found::empty:
      return without_memory(std::nullopt);
    case Found::newer:
      return without_memory(newer_store_line(path, opening.version));
    case Found::foreign:
      return without_memory(foreign_store_line(path));
    case Found::damaged:
      // The examining transaction has ended normally, so the connection is still open and must go
      // before the file is moved.
      db.reset();
      return without_memory(damaged_line(path, options.read_only, "its check failed"));
  }
  return without_memory(std::nullopt);
}

}  // namespace cs
