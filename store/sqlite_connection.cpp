/*
 * Wraps SQLite's C calls so that a bad result code becomes a thrown SqliteFailure and handles are
 * released by destructors. A statement is prepared, bound, stepped and read by column, then reset
 * before it is bound again. Statements borrow the connection's handle, which they also use to word
 * their failures.
 */
#include "store/sqlite_connection.hpp"

#include <sqlite3.h>

#include <limits>

namespace cs {
namespace {

// The failure of a call that gave `code`, in the connection's words when
// there is one.
SqliteFailure failure_of(sqlite3* db, int code) {
  if (db == nullptr) return SqliteFailure{code, 0, sqlite3_errstr(code)};
  // Read at once after the failed call, since a later call on the connection can replace its last
  // error. `code` goes unused here: the connection holds the extended one.
  return SqliteFailure{sqlite3_extended_errcode(db), sqlite3_system_errno(db), sqlite3_errmsg(db)};
}

[[noreturn]] void fail(sqlite3* db, int code) { throw failure_of(db, code); }

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  // SQLite takes the length as an int. The failure is found before any SQLite call, so it is
  // worded from the code alone, not from the connection's last error.
  if (sql.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) fail(nullptr, SQLITE_TOOBIG);
  // On failure SQLite leaves the statement null, so nothing leaks although the destructor won't
  // run.
  check(sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::check(int code) const {
  if (code != SQLITE_OK) fail(db_, code);
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
  check(sqlite3_bind_int64(statement_, index, value));
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
  check(sqlite3_bind_double(statement_, index, value));
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) fail(nullptr, SQLITE_TOOBIG);
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's may be gone before step().
  check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
  return *this;
}

SqliteStatement& SqliteStatement::bind_null(int index) {
  check(sqlite3_bind_null(statement_, index));
  return *this;
}

// Can't go through check(): a row and the end are both codes other than SQLITE_OK.
bool SqliteStatement::step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  fail(db_, code);
}

// SQLite refuses new bindings on a statement that has been stepped and not reset. Clearing them
// turns a parameter left unbound next time into NULL, not the previous value.
void SqliteStatement::reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::is_null(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::real(int column) const { return sqlite3_column_double(statement_, column); }

std::string SqliteStatement::text(int column) const {
  const unsigned char* bytes = sqlite3_column_text(statement_, column);
  // Asked for after the text, so that it counts the bytes of the UTF-8 form. NULL reads as an
  // empty string; is_null() tells them apart.
  const int length = sqlite3_column_bytes(statement_, column);
  if (bytes == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

SqliteConnection::SqliteConnection(const std::string& path, bool read_only,
                                   std::chrono::milliseconds busy_timeout) {
  const int flags = read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (code != SQLITE_OK) {
    const SqliteFailure failure = failure_of(db_, code);
    // A failed open can still leave a handle, and the destructor doesn't run when the constructor
    // throws. The failure is copied first because its message belongs to the handle.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw failure;
  }
  sqlite3_extended_result_codes(db_, 1);
  const auto wait = busy_timeout.count();
  // The wait is capped at the largest int, 2147483647 ms, instead of wrapping round when narrowed.
  sqlite3_busy_timeout(db_, wait > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                    : static_cast<int>(wait));
}

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

void SqliteConnection::execute(const char* sql) {
  const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) fail(db_, code);
}

bool SqliteConnection::read_only() const { return sqlite3_db_readonly(db_, "main") == 1; }

void SqliteConnection::roll_back_if_open() noexcept {
  // Autocommit is off just while a transaction is open. SQLite may have rolled back by itself
  // after some errors, and then there is nothing to do.
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace cs
