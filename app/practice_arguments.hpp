// What practice, worksheets and the progress report are asked for, and the
// readers of the values of their options (--worksheet N, --seed S,
// --per-page N, --format text|html, --level L),
// each giving none for a value it refuses. The command line itself is read
// by app/arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sheets/worksheet_options.hpp"

namespace cs {

enum class PracticeMode { none, practice, worksheet, progress };

// --worksheet N gives `problems`, --seed S `seed` (none: from the clock),
// --per-page N, --answers, --format and --level L the rest of a worksheet's options.
// --learner NAME the learner practice and --progress keep and read the
// progress of (none: the default learner).
struct PracticeOptions : WorksheetOptions {
  PracticeMode mode = PracticeMode::none;
  std::optional<std::string> learner;
};

// A whole number from 0 to 2^64 - 1 in decimal digits alone.
std::optional<std::uint64_t> seed_from_text(std::string_view text);
// A number of problems from fewest_ to most_worksheet_problems.
std::optional<int> problems_from_text(std::string_view text);
// A number of problems to a printed page, from fewest_ to
// most_problems_per_page.
std::optional<int> per_page_from_text(std::string_view text);
// A level from lowest_level to highest_level.
std::optional<int> level_from_text(std::string_view text);
// "text" or "html".
std::optional<WorksheetFormat> format_from_text(std::string_view text);

}  // namespace cs
