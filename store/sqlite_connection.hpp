// A connection to one SQLite database file and its prepared statements,
// each owning its handle. Every failed call throws SqliteFailure with
// SQLite's extended result code; the connection is left usable (a
// transaction in progress is the caller's to roll back).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace cs {

struct SqliteFailure {
  int code;             // the extended result code
  int system_error;     // the errno behind it, 0 when none
  std::string message;  // SQLite's words for it
  int primary() const { return code & 0xff; }
};

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters count from 1, as in the SQL (?1, ?2...).
  SqliteStatement& bind(int index, std::int64_t value);
  SqliteStatement& bind(int index, double value);
  SqliteStatement& bind(int index, std::string_view text);
  SqliteStatement& bind_null(int index);

  // The next row: true while there is one, false once done.
  bool step();
  // Runs it to the end for another set of parameters.
  void reset();

  // Columns count from 0.
  bool is_null(int column) const;
  std::int64_t integer(int column) const;
  double real(int column) const;
  std::string text(int column) const;

 private:
  void check(int code) const;

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

class SqliteConnection {
 public:
  // Opens `path` for reading and writing (creating it when missing), or
  // for reading only. Waits up to `busy_timeout` for another connection's
  // lock before a statement reports SQLITE_BUSY.
  SqliteConnection(const std::string& path, bool read_only, std::chrono::milliseconds busy_timeout);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs statements with no parameters and no rows wanted.
  void execute(const char* sql);
  SqliteStatement prepare(std::string_view sql) { return SqliteStatement(db_, sql); }
  // Whether the file could be opened only for reading.
  bool read_only() const;
  // Rolls back a transaction in progress, if any; never throws.
  void roll_back_if_open() noexcept;

 private:
  sqlite3* db_ = nullptr;
};

// Runs `body` in one transaction opened by `begin`, then commits, or
// rolls back and throws again.
template <typename Body>
void in_transaction(SqliteConnection& db, const char* begin, Body&& body) {
  db.execute(begin);
  try {
    body();
    db.execute("COMMIT");
  } catch (...) {
    db.roll_back_if_open();
    throw;
  }
}

// Runs `body` in one write transaction (BEGIN IMMEDIATE ... COMMIT).
template <typename Body>
void in_write_transaction(SqliteConnection& db, Body&& body) {
  in_transaction(db, "BEGIN IMMEDIATE", std::forward<Body>(body));
}

// The same as a read transaction (BEGIN DEFERRED): one consistent view.
template <typename Body>
void in_read_transaction(SqliteConnection& db, Body&& body) {
  in_transaction(db, "BEGIN", std::forward<Body>(body));
}

}  // namespace cs
