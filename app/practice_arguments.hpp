// The arguments of practice and worksheets: --practice, --worksheet N and
// their options --seed S, --answers, --format text|html and --level L. A
// value follows its option as the next argument or after "=" (--seed=7).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

struct PracticeArguments {
  PracticeOptions options;
  // Which of argv[0..argc) were taken here, options and values alike.
  std::vector<bool> taken;
  // The first line of the refusal when an option or its value is wrong,
  // naming the argument; empty when all is well.
  std::string refusal;
};

// Takes the practice and worksheet arguments out of the command line.
PracticeArguments take_practice_arguments(int argc, const char* const* argv);

// A whole number from 0 to 2^64 - 1 in decimal digits alone; none otherwise.
std::optional<std::uint64_t> seed_from_text(const std::string& text);

}  // namespace cs
