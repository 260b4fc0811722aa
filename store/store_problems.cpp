/*
 * Builds the messages for a store that cannot be used, as plain text that the caller prints. Paths
 * pass through shown() before they enter a line, while reasons are put in as they come. Each
 * public function ends its line with the same going_on suffix, so none of them adds a line break
 * or a full stop.
 */
#include "store/store_problems.hpp"

#include <sqlite3.h>

#include <system_error>

namespace cs {
namespace {

constexpr std::string_view going_on = ": going on without memory";

std::string shown(std::string_view path) {
  std::string text(path);
  for (char& c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below 0x20;
    // as unsigned it is 195 and is kept, so accented names stay readable.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = '?';
  }
  return text;
}

std::string store(std::string_view path) { return "the learners' store " + shown(path); }

std::string reason(const SqliteFailure& failure) {
  // Zero means there is no errno to explain; otherwise its text follows SQLite's own, as in "...:
  // Permission denied" for EACCES.
  if (failure.system_error != 0) {
    return failure.message + ": " + std::error_code(failure.system_error, std::generic_category()).message();
  }
  return failure.message;
}

}  // namespace

std::string store_failure_line(std::string_view path, const SqliteFailure& failure) {
  std::string line;
  // The cases are primary result codes; an extended code such as SQLITE_BUSY_SNAPSHOT would match
  // none of them and fall to the default.
  switch (failure.primary()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      line = store(path) + " is in use by another run";
      break;
    case SQLITE_FULL:
      line = store(path) + " is full (no room left on the disk); the last problem was not kept";
      break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      line = store(path) + " cannot be written (" + reason(failure) + ")";
      break;
    case SQLITE_CANTOPEN:
      line = "cannot open " + store(path) + " (" + reason(failure) + ")";
      break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      line = store(path) + " is damaged (" + reason(failure) + "); it is left as it is";
      break;
    default:
      line = store(path) + " could not be read or written (" + reason(failure) + ")";
      break;
  }
  return line + std::string(going_on);
}

std::string damaged_store_line(std::string_view path, std::string_view aside, std::string_view why) {
  // An empty aside selects the wording for a failed move, so a caller that did move the file must
  // pass its new path.
  if (aside.empty()) {
    return store(path) + " is damaged and could not be set aside (" + std::string(why) + ")" +
           std::string(going_on);
  }
  return store(path) + " is damaged (" + std::string(why) + "); it is kept as " + shown(aside) +
         " and a new one is made next time" + std::string(going_on);
}

std::string newer_store_line(std::string_view path, long long version) {
  return store(path) + " was written by a later version of this program (its version " +
         std::to_string(version) + "); it is left as it is" + std::string(going_on);
}

std::string foreign_store_line(std::string_view path) {
  // Uses shown() rather than store(), which would call the file the learners' store in the very
  // line that denies it.
  return shown(path) + " is a database of something else, not a learners' store; it is left as it is" +
         std::string(going_on);
}

std::string store_directory_line(std::string_view directory, int error) {
  // The generic category reads the number as an errno value, so an SQLite result code must not be
  // passed here.
  return "cannot make the folder " + shown(directory) + " for the learners' store (" +
         std::error_code(error, std::generic_category()).message() + ")" + std::string(going_on);
}

std::string refused_record_line(std::string_view why) {
  return "the learners' store did not keep this problem (" + std::string(why) + ")" + std::string(going_on);
}

}  // namespace cs
