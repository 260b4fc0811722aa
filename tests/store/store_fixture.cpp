/*
 * Gives the store tests a temporary folder per test, repeatable sample data, and ways to look at a
 * store file from outside the store. The sample makers depend on nothing but their argument, so a
 * test can write some_progress(n) and later build the same value again to compare with what was
 * loaded. The file checks open a read-only SQLite connection of their own and share one query
 * helper. Work that needs another process goes through a fork, with its result sent back over a
 * pipe.
 */
#include "store/store_fixture.hpp"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace cs::store_test {

void StoreTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cs-store-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs the string's own buffer; `pattern`
  // holds the real folder afterwards.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
  path_ = folder_ + "/learners.sqlite";
}

void StoreTest::TearDown() {
  std::error_code ignored;
  // A test may leave the folder without write permission, and then its files could not be removed.
  // Errors go to `ignored`, so cleaning up does not throw.
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(folder_, ignored);
}

std::string in_child(const std::function<std::string()>& body) {
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no fork";
  // The child leaves through _exit, so it does not go on with the parent's tests or run its exit
  // handlers.
  if (child == 0) {
    ::close(channel[0]);
    const std::string said = body();
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the rest is sent in further rounds.
    while (done < said.size()) {
      const ssize_t n = ::write(channel[1], said.data() + done, said.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string said;
  char block[512];
  // read returns 0 once no write end is open any more; the parent has to close its own copy first
  // or this loop would not end.
  for (ssize_t n; (n = ::read(channel[0], block, sizeof block)) > 0;) said.append(block, static_cast<std::size_t>(n));
  ::close(channel[0]);
  // Waiting comes after reading: a child with more text than the pipe holds blocks until someone
  // reads it.
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed (status " + std::to_string(status) + ")";
  return said;
}

// Stream buffer iterators keep blanks and line feeds. A file that cannot be opened gives an empty
// string.
std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::string& bytes) {
  // The unnamed stream is closed at the end of the statement, so the bytes are in the file when
  // the function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

LearnerProgress some_progress(int seed) {
  LearnerProgress progress;
  MasteryState& m = progress.mastery;
  m.level = 1 + seed % 6;
  m.level_opening = seed % 2 == 0;
  m.poor_problems_in_a_row = seed % 2;
  for (const StepKind kind : all_step_kinds) {
    const int k = static_cast<int>(kind);
    SkillState& skill = m.skill(kind);
    // The remainder runs from 0 to 88, so learned stays between 0.1 and 0.98. For seed 2 and k = 0
    // it is 14, giving 0.24.
    skill.learned = 0.1 + 0.01 * ((seed * 7 + k * 13) % 89);
    skill.introduced = (seed + k) % 3 != 0;
    skill.misses_in_a_row = (seed + k) % 2;
    skill.show_worked_next = (seed + k) % 5 == 0;
    // Kinds with an odd seed + k get no review, so both present and absent entries are stored.
    if ((seed + k) % 2 == 0) progress.reviews[static_cast<std::size_t>(k)] = ReviewEntry{(seed + k) % 4, 19000 + seed + k};
  }
  return progress;
}

std::vector<RecordedAnswer> some_answers(std::int64_t day) {
  std::vector<RecordedAnswer> answers;
  for (const StepKind kind : all_step_kinds) {
    answers.push_back({day, 3, kind, static_cast<Answer>((day + static_cast<int>(kind)) % 4)});
  }
  return answers;
}

namespace {

// Gives the first column of the first row, or -1 if opening, preparing or stepping fails, which
// keeps a failure apart from a count of 0. Opened read-only, a missing file is not created.
long long first_integer(const std::string& path, const std::string& sql, std::string* text) {
  sqlite3* db = nullptr;
  long long value = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      value = sqlite3_column_int64(statement, 0);
      if (text && sqlite3_column_text(statement, 0)) *text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // Finalizing comes before closing, since SQLite refuses to close a connection that still has a
    // statement. Both calls accept a null pointer.
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

}  // namespace

bool intact(const std::string& path) {
  std::string result;
  // A sound file gives the single row "ok"; on a failure `result` stays empty and the answer is
  // false.
  first_integer(path, "PRAGMA quick_check", &result);
  return result == "ok";
}

long long count_of(const std::string& path, const std::string& sql) { return first_integer(path, sql, nullptr); }

void expect_same(const LearnerProgress& a, const LearnerProgress& b) {
  EXPECT_EQ(a.mastery.level, b.mastery.level);
  EXPECT_EQ(a.mastery.level_opening, b.mastery.level_opening);
  EXPECT_EQ(a.mastery.poor_problems_in_a_row, b.mastery.poor_problems_in_a_row);
  for (const StepKind kind : all_step_kinds) {
    const SkillState& x = a.mastery.skill(kind);
    const SkillState& y = b.mastery.skill(kind);
    // Compared exactly, without a tolerance: the store must give back the same double it was
    // given.
    EXPECT_EQ(x.learned, y.learned) << step_kind_name(kind);
    EXPECT_EQ(x.introduced, y.introduced) << step_kind_name(kind);
    EXPECT_EQ(x.misses_in_a_row, y.misses_in_a_row) << step_kind_name(kind);
    EXPECT_EQ(x.show_worked_next, y.show_worked_next) << step_kind_name(kind);
    const auto& r = a.reviews[static_cast<std::size_t>(kind)];
    const auto& s = b.reviews[static_cast<std::size_t>(kind)];
    // Leaves this function, though not the calling test, when just one side has a review, so `s`
    // is not read while empty below.
    ASSERT_EQ(r.has_value(), s.has_value()) << step_kind_name(kind);
    if (r) {
      EXPECT_EQ(r->stage, s->stage) << step_kind_name(kind);
      EXPECT_EQ(r->due_day, s->due_day) << step_kind_name(kind);
    }
  }
}

}  // namespace cs::store_test
