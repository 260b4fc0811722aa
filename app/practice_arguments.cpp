/*
 * Reads option values strictly: seed_from_text takes the digits, whole_in sets bounds on its
 * result, and the range readers supply only their bounds.
 */
#include "app/practice_arguments.hpp"

#include "lessons/problem_generator.hpp"

namespace cs {
namespace {

// A whole number from `low` to `high`.
std::optional<int> whole_in(std::string_view text, int low, int high) {
  const std::optional<std::uint64_t> n = seed_from_text(text);
  // The bounds must not be negative, as the cast would turn -1 into 2^64 - 1.
  if (!n || *n < static_cast<std::uint64_t>(low) || *n > static_cast<std::uint64_t>(high)) {
    return std::nullopt;
  }
  return static_cast<int>(*n);
}

}  // namespace

std::optional<std::uint64_t> seed_from_text(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t n = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    const auto d = static_cast<std::uint64_t>(digit - '0');
    // Tested before multiplying, since unsigned overflow wraps silently. With n at
    // 1844674407370955161 a digit 5 still fits, giving 2^64 - 1, and a 6 is refused.
    if (n > (UINT64_MAX - d) / 10) return std::nullopt;
    n = n * 10 + d;
  }
  return n;
}

std::optional<int> problems_from_text(std::string_view text) {
  return whole_in(text, fewest_worksheet_problems, most_worksheet_problems);
}

std::optional<int> per_page_from_text(std::string_view text) {
  return whole_in(text, fewest_problems_per_page, most_problems_per_page);
}

std::optional<int> level_from_text(std::string_view text) {
  return whole_in(text, lowest_level, highest_level);
}

std::optional<WorksheetFormat> format_from_text(std::string_view text) {
  if (text == "text") return WorksheetFormat::text;
  if (text == "html") return WorksheetFormat::html;
  return std::nullopt;
}

}  // namespace cs
