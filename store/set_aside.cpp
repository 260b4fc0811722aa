/*
 * Builds a name from the clock, looks for a form of it that is free for the database and its
 * companion files alike, then renames the database first and the companions after it. The clock is
 * read once, so the tries differ only in their number. A failed rename of the database, or no free
 * name, comes back in the result's error.
 */
#include "store/set_aside.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace cs {
namespace {

// The files SQLite keeps beside a database while a transaction is open.
constexpr std::array<std::string_view, 2> companions = {"-journal", "-wal"};
constexpr int most_tries = 100;

// Keeps the leading zero and only the last two digits: 7 gives "07".
std::string two_digits(unsigned value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// Looks at a link itself, so a dangling one counts as taken. A name that can't be examined counts
// as taken too, and is passed over.
bool taken(const std::string& path) {
  std::error_code error;
  const bool found = std::filesystem::exists(std::filesystem::symlink_status(path, error));
  return found || (error && error != std::errc::no_such_file_or_directory);
}

}  // namespace

std::string aside_path(const std::string& path, std::chrono::sys_seconds when) {
  const auto day = std::chrono::floor<std::chrono::days>(when);
  const std::chrono::year_month_day date(day);
  // What is left after the day is the time since midnight: 25689 seconds become 070809.
  const std::chrono::hh_mm_ss time(when - day);
  return path + ".corrupt-" + std::to_string(static_cast<int>(date.year())) +
         two_digits(static_cast<unsigned>(date.month())) + two_digits(static_cast<unsigned>(date.day())) +
         "-" + two_digits(static_cast<unsigned>(time.hours().count())) +
         two_digits(static_cast<unsigned>(time.minutes().count())) +
         two_digits(static_cast<unsigned>(time.seconds().count()));
}

SetAside set_aside(const std::string& path) {
  const std::string base =
      aside_path(path, std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
  for (int attempt = 1; attempt <= most_tries; ++attempt) {
    const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    bool free = !taken(target);
    // A stray journal under the target's name would otherwise be replaced, or be paired with the
    // wrong database.
    for (const std::string_view suffix : companions) free = free && !taken(target + std::string(suffix));
    if (!free) continue;
    // Nothing has moved yet if this fails, so the database and its companions are still together.
    if (std::rename(path.c_str(), target.c_str()) != 0) {
      return {false, path, std::error_code(errno, std::generic_category()).message()};
    }
    for (const std::string_view suffix : companions) {
      const std::string companion = path + std::string(suffix);
      if (taken(companion)) std::rename(companion.c_str(), (target + std::string(suffix)).c_str());
    }
    return {true, target, {}};
  }
  return {false, path, "every name to set it aside under is taken"};
}

}  // namespace cs
