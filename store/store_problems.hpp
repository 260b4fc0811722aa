// The one line that says why the learners' store keeps nothing this run,
// without the program's name (the caller puts it in front). Each names
// the file, with any control character in its path shown as '?'.
#pragma once

#include <string>
#include <string_view>

#include "lessons/learner_store.hpp"
#include "store/sqlite_connection.hpp"

namespace cs {

// A failure of SQLite while opening, reading or writing the store.
std::string store_failure_line(std::string_view path, const SqliteFailure& failure);
// The file is damaged (`why`): set aside as `aside`, or, `aside` empty,
// left where it is (`why` then says why it could not be moved).
std::string damaged_store_line(std::string_view path, std::string_view aside, std::string_view why);
// A database of a later schema version than this program knows.
std::string newer_store_line(std::string_view path, long long version);
// A database that is not a learners' store (tables of its own, no version).
std::string foreign_store_line(std::string_view path);
// The store's directory could not be made (`error` an errno).
std::string store_directory_line(std::string_view directory, int error);
// The store was asked to keep a name or a state it must not.
std::string refused_record_line(std::string_view why);

}  // namespace cs
