// What a worksheet is made of: how many problems, of which level, from
// which seed, how many to a printed page, with or without the answer key,
// in which format.
#pragma once

#include <cstdint>
#include <optional>

namespace cs {

enum class WorksheetFormat { text, html };

inline constexpr int fewest_worksheet_problems = 1;
inline constexpr int most_worksheet_problems = 100;
// Problems to a printed page: two leave each about half a page of room
// for working; six are as many as leave room at all.
inline constexpr int fewest_problems_per_page = 1;
inline constexpr int most_problems_per_page = 6;
inline constexpr int default_problems_per_page = 2;

struct WorksheetOptions {
  int problems = 0;                   // from fewest to most_worksheet_problems
  std::optional<std::uint64_t> seed;  // none: the caller picks one
  bool answers = false;               // the answer key after the problems
  WorksheetFormat format = WorksheetFormat::text;
  std::optional<int> level;  // none: the levels in order
  int per_page = default_problems_per_page;  // problems to a printed page
};

}  // namespace cs
