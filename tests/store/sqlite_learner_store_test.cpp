// The learners' store on real files: what one run keeps the next finds;
// two runs at once; and a file that is damaged, empty, read-only, of
// another version or program, locked, or on a full disk.
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "store/sqlite_learner_store.hpp"
#include "store/store_fixture.hpp"

namespace cs::store_test {
namespace {

using namespace std::chrono_literals;

// The words the store's one-line reports are expected to contain; the tests search for them to see
// that a failure leaves the run going without a store.
constexpr std::string_view going_on = "going on without memory";

// Sorted because directory_iterator gives entries in no set order, so callers can compare the
// whole list or index into it. The names come without the folder.
std::vector<std::string> files_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs SQL on the file with a connection of its own, apart from any store.
void run_sql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  // sqlite3_open makes the file if it is missing, which the later-version and other-program cases
  // count on. sqlite3_exec then runs several statements parted by semicolons in one call.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

using StoreResumes = StoreTest;

TEST_F(StoreResumes, TwoRunsInARow) {
  // Pasted into a quoted SQL string, this name would close the quote and drop the table. Bound as
  // a value it is plain text and comes back whole.
  const std::string tricky = "Robert'); DROP TABLE learner;--";
  {
    // The inner block ends the first run: its store is destroyed before the same file is opened
    // again below, so what is read there comes from the disk.
    OpenedStore opened = open_learner_store(path_);
    ASSERT_FALSE(opened.problem) << *opened.problem;
    ASSERT_TRUE(opened.store->remembers());
    // A learner not seen before starts afresh.
    const LoadedLearner first = opened.store->load("ana");
    EXPECT_FALSE(first.problem);
    expect_same(first.record.progress, LearnerProgress{});
    EXPECT_TRUE(first.record.recent_answers.empty());
    // The two learners' writes alternate, so a mix-up between them would show. Each write replaces
    // the learner's progress but adds to the answers: ana ends at some_progress(2) with three days
    // of answers, the other at some_progress(12).
    for (int day = 0; day < 3; ++day) {
      EXPECT_FALSE(opened.store->record_problem("ana", some_progress(day), some_answers(day)));
      EXPECT_FALSE(opened.store->record_problem(tricky, some_progress(day + 10), some_answers(day + 10)));
    }
  }
  OpenedStore again = open_learner_store(path_);
  ASSERT_FALSE(again.problem) << *again.problem;
  const LoadedLearner ana = again.store->load("ana");
  ASSERT_FALSE(ana.problem);
  expect_same(ana.record.progress, some_progress(2));
  // Three problems with one answer per step kind. The recent answers come oldest first, hence day
  // 0 in front and day 2 at the back.
  ASSERT_EQ(ana.record.recent_answers.size(), 3 * step_kind_count);
  EXPECT_EQ(ana.record.recent_answers.front().day, 0);
  EXPECT_EQ(ana.record.recent_answers.back().day, 2);
  EXPECT_EQ(ana.record.recent_answers.back().answer, some_answers(2).back().answer);
  // Several learners in one file, the name bound, never run as SQL.
  expect_same(again.store->load(tricky).record.progress, some_progress(12));
  EXPECT_EQ(count_of(path_, "SELECT count(*) FROM learner"), 2);
  // Checked while the second store is still open: no journal or other helper file stays beside the
  // database between writes.
  EXPECT_EQ(files_in(folder_), std::vector<std::string>{"learners.sqlite"});
}

TEST_F(StoreResumes, KeepsTheRecentAnswersOfEachStep) {
  OpenedStore opened = open_learner_store(path_);
  ASSERT_FALSE(opened.problem);
  // Fifteen problems past the limit, so older answers have to be dropped.
  const int problems = static_cast<int>(answers_kept_per_step) + 15;
  for (int day = 0; day < problems; ++day) {
    std::vector<RecordedAnswer> answers = some_answers(day);
    // Days 0, 3, 6 and so on lack the last kind. Its kept answers therefore reach further back
    // than those of the other kinds, which shows that the limit is counted per step and not by day
    // or by problem.
    if (day % 3 == 0) answers.pop_back();  // the last kind less often
    ASSERT_FALSE(opened.store->record_problem("ana", some_progress(day), answers));
  }
  const std::vector<RecordedAnswer> kept = opened.store->load("ana").record.recent_answers;
  for (const StepKind kind : all_step_kinds) {
    std::vector<std::int64_t> days;
    for (const RecordedAnswer& a : kept) {
      if (a.step == kind) days.push_back(a.day);
    }
    ASSERT_EQ(days.size(), answers_kept_per_step) << step_kind_name(kind);
    // The bool subtracts as 0 or 1. The newest day is problems - 1, but completed_form has no
    // answer on a day divisible by 3: were the last day 39, its newest answer would be from day
    // 38, while the other kinds end at 39.
    EXPECT_EQ(days.back(), problems - 1 - (kind == StepKind::completed_form && (problems - 1) % 3 == 0));
    EXPECT_TRUE(std::is_sorted(days.begin(), days.end()));
  }
  // Counts rows in the table itself, so the older answers are deleted from the file and not merely
  // left out by load.
  EXPECT_EQ(count_of(path_, "SELECT count(*) FROM answer"),
            static_cast<long long>(answers_kept_per_step * step_kind_count));
}

TEST_F(StoreResumes, RefusesWhatItMustNotKeep) {
  OpenedStore opened = open_learner_store(path_);
  LearnerProgress bad = some_progress(1);
  // some_progress keeps learned between 0.1 and 0.98; a 2 has to be refused before it reaches the
  // file.
  bad.mastery.skill(StepKind::half).learned = 2;
  const StoreProblem problem = opened.store->record_problem("ana", bad, {});
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find(going_on), std::string::npos) << *problem;
  EXPECT_FALSE(opened.store->remembers());
  // One line only: later writes keep nothing and say nothing.
  EXPECT_FALSE(opened.store->record_problem("ana", some_progress(1), {}));
  // Zero, not -1, also tells that the table exists and could be read: count_of gives -1 when its
  // query fails. Neither the bad write nor the valid one after it left a row.
  EXPECT_EQ(count_of(path_, "SELECT count(*) FROM learner"), 0);

  // A new store is needed here, since the one above has stopped remembering and would accept the
  // name without a word.
  OpenedStore named = open_learner_store(path_);
  // The name holds a terminal escape sequence. Its length of 7 counts the bytes a, ESC, ], 0, ;, x
  // and BEL.
  ASSERT_TRUE(named.store->record_problem(std::string("a\x1b]0;x\a", 7), some_progress(1), {}));
  EXPECT_EQ(count_of(path_, "SELECT count(*) FROM learner"), 0);
}

// A false result means the name may be used. The longest length is itself allowed and one more is
// not; letters outside ASCII, blanks and quotes pass, while a tab and DEL (0x7f) are refused as
// control characters.
TEST(LearnerNames, Rule) {
  EXPECT_FALSE(learner_name_problem("ana"));
  EXPECT_FALSE(learner_name_problem("Zoë O'Neil"));
  EXPECT_FALSE(learner_name_problem(std::string(longest_learner_name, 'x')));
  EXPECT_TRUE(learner_name_problem(""));
  EXPECT_TRUE(learner_name_problem(std::string(longest_learner_name + 1, 'x')));
  EXPECT_TRUE(learner_name_problem("a\tb"));
  EXPECT_TRUE(learner_name_problem("a\x7f"));
}

using DamagedStore = StoreTest;

// One way to spoil a store: `what` labels the round in a failure, and `make` has to leave a
// damaged file at the path, closed, so that its bytes can be compared afterwards.
struct Damage {
  const char* what;
  void (*make)(const std::string& path);
};

// A SQLite file starts with a fixed header text, so a run of x is recognised as no database at
// all.
void garbage(const std::string& path) { write_bytes(path, std::string(10000, 'x')); }

// Spoils the inside of a real store. The first 4096 bytes, with the SQLite header, stay as they
// were, so the file still looks like a database from its start.
void overwritten_page(const std::string& path) {
  {
    OpenedStore opened = open_learner_store(path);
    // Forty problems make the file grow past three blocks of 4096 bytes; the check below stops the
    // helper if it is too short for the overwriting.
    for (int day = 0; day < 40; ++day) opened.store->record_problem("ana", some_progress(day), some_answers(day));
  }
  std::string bytes = bytes_of(path);
  const std::size_t page = 4096;
  ASSERT_GT(bytes.size(), 3 * page);
  // Covers bytes 4096 to 12287, the second and third blocks.
  for (std::size_t i = page; i < 3 * page; ++i) bytes[i] = '\xff';
  write_bytes(path, bytes);
}

// Leaves a file that SQLite itself can read and change without complaint. The fault lies in the
// meaning of one value, so it takes the store's own checks on what it reads to find it.
void out_of_range(const std::string& path) {
  {
    OpenedStore opened = open_learner_store(path);
    opened.store->record_problem("ana", some_progress(1), some_answers(1));
  }
  run_sql(path, "UPDATE skill SET learned = 7 WHERE step = 'half'");
}

TEST_F(DamagedStore, IsSetAsideNeverOverwritten) {
  const std::vector<Damage> damages = {
      {"not a database", garbage},
      {"a page overwritten", overwritten_page},
      {"a value no store writes", out_of_range},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // The round before leaves a set-aside file and a new store behind; both must go, or the count
    // of files below would be wrong.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directory(folder_);
    damage.make(path_);
    const std::string damaged = bytes_of(path_);

    OpenedStore opened = open_learner_store(path_);
    StoreProblem problem = opened.problem;
    // The kinds of damage may come to light at different moments, at opening or at loading. The
    // rest of the test asks for the same report and the same handling either way.
    if (!problem) problem = opened.store->load("ana").problem;  // found when the learner is read
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("is damaged"), std::string::npos) << *problem;
    EXPECT_NE(problem->find("kept as " + path_ + ".corrupt-"), std::string::npos) << *problem;
    EXPECT_NE(problem->find(going_on), std::string::npos) << *problem;
    // The report must fit on one line, even when it names both the file and the place where it is
    // kept.
    EXPECT_EQ(problem->find('\n'), std::string::npos);
    EXPECT_FALSE(opened.store->remembers());

    const std::vector<std::string> files = files_in(folder_);
    // A single file shows that the damaged one was moved rather than copied, and that this run did
    // not start a new store in its place.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("learners.sqlite.corrupt-", 0), 0u) << files[0];
    // Comparing inside EXPECT_TRUE makes a failure print the short message instead of thousands of
    // raw bytes.
    EXPECT_TRUE(bytes_of(folder_ + "/" + files[0]) == damaged) << "the damaged file changed";

    // The next run starts a new store beside it.
    OpenedStore next = open_learner_store(path_);
    EXPECT_FALSE(next.problem);
    EXPECT_TRUE(next.store->remembers());
  }
}

// Both openings may fall within the same second, where a name made from the time alone would be
// the same twice. The contents differ, x against y, so unequal files show that the second did not
// replace the first.
TEST_F(DamagedStore, TwoSetAsideKeepTwoFiles) {
  garbage(path_);
  EXPECT_TRUE(open_learner_store(path_).problem);
  write_bytes(path_, std::string(10000, 'y'));
  EXPECT_TRUE(open_learner_store(path_).problem);
  const std::vector<std::string> files = files_in(folder_);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_NE(bytes_of(folder_ + "/" + files[0]), bytes_of(folder_ + "/" + files[1]));
}

using OddFile = StoreTest;

// SQLite takes a file of no bytes as a new, empty database, so this must count neither as damage
// nor as another program's file.
TEST_F(OddFile, EmptyIsANewStore) {
  write_bytes(path_, "");
  OpenedStore opened = open_learner_store(path_);
  ASSERT_FALSE(opened.problem) << *opened.problem;
  EXPECT_FALSE(opened.store->record_problem("ana", some_progress(3), some_answers(3)));
  // A new database has user_version 0; the store has to write its own version there when it makes
  // its tables.
  EXPECT_EQ(count_of(path_, "PRAGMA user_version"), learner_store_version);
  EXPECT_TRUE(intact(path_));
}

// The second case leaves user_version at 0, just as an empty file has it. The version alone
// therefore cannot tell a new store from another program's database: the table already in it must
// count too.
TEST_F(OddFile, ALaterVersionOrAnotherProgramsIsLeftAlone) {
  struct Case {
    const char* sql;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"CREATE TABLE t (x); PRAGMA user_version = 99;", "a later version of this program (its version 99)"},
      {"CREATE TABLE photos (x);", "not a learners' store"},
  };
  for (const Case& c : cases) {
    // Without this the second round would add its table to the first round's file, which still
    // says version 99. In the first round there is nothing to remove, which is no error.
    std::filesystem::remove(path_);
    run_sql(path_, c.sql);
    const std::string before = bytes_of(path_);
    OpenedStore opened = open_learner_store(path_);
    ASSERT_TRUE(opened.problem) << c.sql;
    EXPECT_NE(opened.problem->find(c.said), std::string::npos) << *opened.problem;
    EXPECT_FALSE(opened.store->remembers());
    EXPECT_TRUE(bytes_of(path_) == before) << "the file changed";
  }
}

// Opening does not make missing folders. The report has to start with the full path that was
// tried, and the folder must still be missing afterwards.
TEST_F(OddFile, MissingFolder) {
  const std::string inside = folder_ + "/no such folder/learners.sqlite";
  OpenedStore opened = open_learner_store(inside);
  ASSERT_TRUE(opened.problem);
  EXPECT_EQ(opened.problem->rfind("cannot open the learners' store " + inside, 0), 0u) << *opened.problem;
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/no such folder"));
}

// As another user than root when run as root, which file modes do not stop.
std::string as_a_user(const std::function<std::string()>& body) {
  // The user is changed in a child process because a process that has given up root cannot take it
  // back. The group goes first: after setuid the child would no longer be allowed to change it.
  return in_child([&] {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return std::string("no setuid");
    return body();
  });
}

TEST_F(OddFile, ReadOnly) {
  {
    OpenedStore opened = open_learner_store(path_);
    opened.store->record_problem("ana", some_progress(4), some_answers(4));
  }
  const std::string before = bytes_of(path_);
  ::chmod(path_.c_str(), 0444);
  ::chmod(folder_.c_str(), 0755);
  // Checks inside the child hand their outcome back as text, since a failed EXPECT there would be
  // recorded in the child's copy of the test and not in this process. Any unexpected answer then
  // fails the comparisons below.
  const std::string file_said = as_a_user([&] {
    OpenedStore opened = open_learner_store(path_);
    if (!opened.problem) return std::string("no problem");
    // Reading only, the same file gives the learner's progress.
    OpenedStore reading = open_learner_store(path_, {2000ms, true});
    if (reading.problem) return "reading: " + *reading.problem;
    // some_progress(4) has level 1 + 4 % 6 = 5.
    if (reading.store->load("ana").record.progress.mastery.level != some_progress(4).mastery.level) {
      return std::string("reading: another level");
    }
    return *opened.problem;
  });
  EXPECT_EQ(file_said.rfind("the learners' store " + path_ + " cannot be written", 0), 0u) << file_said;
  EXPECT_NE(file_said.find(going_on), std::string::npos) << file_said;

  // A file that may be written in a folder that may not: no journal can be made.
  ::chmod(path_.c_str(), 0666);
  ::chmod(folder_.c_str(), 0555);
  const std::string folder_said = as_a_user([&] {
    OpenedStore opened = open_learner_store(path_);
    // Either moment will do for the failure, opening or the first write, which is why the checks
    // below search within the text instead of comparing its start.
    if (opened.problem) return "open: " + *opened.problem;
    const StoreProblem problem = opened.store->record_problem("ana", some_progress(5), some_answers(5));
    return problem ? *problem : std::string("no problem");
  });
  EXPECT_NE(folder_said.find("learners' store " + path_), std::string::npos) << folder_said;
  EXPECT_NE(folder_said.find(going_on), std::string::npos) << folder_said;
  // Covers both halves of the test: the bytes were taken before the first change of modes. The
  // folder is left unwritable here, and TearDown gives the owner's rights back before removing it.
  EXPECT_TRUE(bytes_of(path_) == before) << "the file changed";
}

// With the second option set, a missing store is no problem and is not created. A damaged one is
// reported but stays under its own name, where a normal opening would have moved it aside.
TEST_F(OddFile, ReadingOnlyChangesNothing) {
  OpenedStore missing = open_learner_store(path_, {2000ms, true});
  EXPECT_FALSE(missing.problem);
  EXPECT_FALSE(std::filesystem::exists(path_));
  garbage(path_);
  OpenedStore damaged = open_learner_store(path_, {2000ms, true});
  ASSERT_TRUE(damaged.problem);
  EXPECT_NE(damaged.problem->find("is damaged"), std::string::npos) << *damaged.problem;
  EXPECT_EQ(files_in(folder_), std::vector<std::string>{"learners.sqlite"});
}

using BusyStore = StoreTest;

// Another run's connection, holding a lock on the file until destroyed.
class OtherRun {
 public:
  // `begin` chooses the lock. With SQLite's rollback journal, BEGIN IMMEDIATE keeps other writers
  // out but lets readers in, while BEGIN EXCLUSIVE keeps readers out as well.
  OtherRun(const std::string& path, const char* begin) {
    sqlite3_open(path.c_str(), &db_);
    sqlite3_exec(db_, begin, nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "UPDATE learner SET level = 6", nullptr, nullptr, nullptr);
  }
  ~OtherRun() {
    // Throws away the update to level 6, so the test can expect the level of some_progress(1),
    // which is 2.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(BusyStore, ALockHeldTooLongIsReported) {
  // The short wait of 100ms keeps the test quick, since each lock below is held until the store
  // has given up.
  OpenedStore store = open_learner_store(path_, {100ms, false});
  ASSERT_FALSE(store.problem);
  ASSERT_FALSE(store.store->record_problem("ana", some_progress(1), some_answers(1)));
  {
    // Writing while another run is in the middle of its write.
    OtherRun other(path_, "BEGIN IMMEDIATE");
    const StoreProblem problem = store.store->record_problem("ana", some_progress(2), some_answers(2));
    ASSERT_TRUE(problem);
    // The whole report is compared here, so a change in its wording must be made in this line too.
    EXPECT_EQ(*problem, "the learners' store " + path_ + " is in use by another run: going on without memory");
    EXPECT_FALSE(store.store->remembers());
  }
  {
    // Opening while another run commits.
    OtherRun other(path_, "BEGIN EXCLUSIVE");
    // This is a second store, opened while the first is still there but idle; the lock that stops
    // it is the one held by `other`.
    OpenedStore late = open_learner_store(path_, {100ms, false});
    ASSERT_TRUE(late.problem);
    EXPECT_NE(late.problem->find("in use by another run"), std::string::npos) << *late.problem;
  }
  // Nothing half-written: the first problem, all of it.
  EXPECT_TRUE(intact(path_));
  OpenedStore after = open_learner_store(path_);
  expect_same(after.store->load("ana").record.progress, some_progress(1));
  // One answer per step kind is the first problem's share. Any more would have come from the write
  // that was refused.
  EXPECT_EQ(after.store->load("ana").record.recent_answers.size(), step_kind_count);
}

TEST_F(BusyStore, TwoRunsAtOnceBothKeepEverything) {
  // Makes the file before the fork, so both runs start from a finished store. This one is closed
  // at once, as a SQLite connection must not be carried into a child process.
  ASSERT_FALSE(open_learner_store(path_).problem);
  constexpr int problems = 60;
  const auto run = [&](const std::string& learner) {
    // The name is captured by copy because the parameter is a reference, and the returned lambda
    // may outlive the string it refers to.
    return [&, learner] {
      // Ten seconds let a run wait out the other's writes; with a short wait, a lock would be
      // reported as a problem and end the run.
      OpenedStore opened = open_learner_store(path_, {10s, false});
      if (opened.problem) return *opened.problem;
      for (int day = 0; day < problems; ++day) {
        if (auto problem = opened.store->record_problem(learner, some_progress(day), some_answers(day))) {
          return *problem;
        }
      }
      return std::string("done");
    };
  };
  // Two processes, as two runs of the program are.
  std::string said_a, said_b;
  {
    // Forked here and not through in_child, which waits for its child to finish: two such calls
    // would run one after the other and never meet at the file.
    const pid_t b = ::fork();
    if (b == 0) {
      const std::string said = run("bea")();
      ::_exit(said == "done" ? 0 : 1);
    }
    said_a = in_child(run("ana"));
    int status = 0;
    ::waitpid(b, &status, 0);
    // Only the exit status comes back from this child, so its own report is lost and a fixed text
    // stands for any failure.
    said_b = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "done" : "bea failed";
  }
  EXPECT_EQ(said_a, "done");
  EXPECT_EQ(said_b, "done");
  EXPECT_TRUE(intact(path_));
  OpenedStore after = open_learner_store(path_);
  for (const char* learner : {"ana", "bea"}) {
    const LoadedLearner loaded = after.store->load(learner);
    // With 60 problems the last day is 59, and both learners must have reached it.
    expect_same(loaded.record.progress, some_progress(problems - 1));
    EXPECT_EQ(loaded.record.recent_answers.back().day, problems - 1) << learner;
  }
}

using FullDisk = StoreTest;

TEST_F(FullDisk, NothingHalfWritten) {
  ASSERT_FALSE(open_learner_store(path_).problem);
  // In a child whose files may not grow past four pages more than the
  // store has now: each new learner needs room, until a write finds none
  // (for the journal or for the file itself).
  const std::string said = in_child([&] {
    OpenedStore opened = open_learner_store(path_);
    if (opened.problem) return "open: " + *opened.problem;
    // Learner 0 is written before the limit is set, so the count of learners starts from one.
    opened.store->record_problem("learner 0", some_progress(0), some_answers(0));
    // Writing past the limit raises SIGXFSZ, which ends a process by default. Ignored, it lets the
    // write fail with an error that SQLite can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const auto size = static_cast<rlim_t>(std::filesystem::file_size(path_) + 16384);
    const rlimit limit{size, size};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no limit");
    for (int n = 1; n < 1000; ++n) {
      const std::string name = "learner " + std::to_string(n);
      if (auto problem = opened.store->record_problem(name, some_progress(n), some_answers(n))) {
        // The number and the report travel in one text, parted by the first bar.
        return std::to_string(n) + "|" + *problem;
      }
    }
    return std::string("never full");
  });
  const auto bar = said.find('|');
  ASSERT_NE(bar, std::string::npos) << said;
  const int failed = std::stoi(said.substr(0, bar));
  const std::string problem = said.substr(bar + 1);
  // More than 1 means that learner 1 still fitted under the limit, so the store worked there
  // before it ran out of room.
  EXPECT_GT(failed, 1) << problem;
  EXPECT_NE(problem.find(going_on), std::string::npos) << problem;

  // The file holds every learner written before, whole, and nothing of the
  // one that failed.
  OpenedStore after = open_learner_store(path_);
  ASSERT_FALSE(after.problem) << *after.problem;
  EXPECT_TRUE(intact(path_));
  // Learners are numbered from 0, so the number of the failed one is also the count of those
  // before it: a failure at 5 leaves learners 0 to 4, five rows.
  EXPECT_EQ(count_of(path_, "SELECT count(*) FROM learner"), failed);
  for (int n = 0; n < failed; ++n) {
    const LoadedLearner loaded = after.store->load("learner " + std::to_string(n));
    expect_same(loaded.record.progress, some_progress(n));
    EXPECT_EQ(loaded.record.recent_answers.size(), step_kind_count);
  }
  // No answer row may be left whose learner was not kept.
  EXPECT_EQ(count_of(path_, "SELECT count(*) FROM answer WHERE learner NOT IN (SELECT id FROM learner)"), 0);
}

}  // namespace
}  // namespace cs::store_test
