// What practice and worksheets are asked for, and the readers of the values
// of their options (--worksheet N, --seed S, --format text|html, --level L),
// each giving none for a value it refuses. The command line itself is read
// by app/arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace cs {

enum class PracticeMode { none, practice, worksheet };
enum class WorksheetFormat { text, html };

inline constexpr int fewest_worksheet_problems = 1;
inline constexpr int most_worksheet_problems = 100;

struct PracticeOptions {
  PracticeMode mode = PracticeMode::none;
  int problems = 0;                   // --worksheet N
  std::optional<std::uint64_t> seed;  // --seed S; none: from the clock (practice) or 1
  bool answers = false;               // --answers
  WorksheetFormat format = WorksheetFormat::text;
  std::optional<int> level;  // --level L; none: the levels in order
};

// A whole number from 0 to 2^64 - 1 in decimal digits alone.
std::optional<std::uint64_t> seed_from_text(std::string_view text);
// A number of problems from fewest_ to most_worksheet_problems.
std::optional<int> problems_from_text(std::string_view text);
// A level from lowest_level to highest_level.
std::optional<int> level_from_text(std::string_view text);
// "text" or "html".
std::optional<WorksheetFormat> format_from_text(std::string_view text);

}  // namespace cs
