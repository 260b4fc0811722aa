// The arguments of practice and worksheets: --practice, --worksheet N and
// their options --seed S, --answers, --format text|html and --level L. A
// value follows its option as the next argument or after "=" (--seed=7).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sheets/worksheet_options.hpp"

namespace cs {

enum class PracticeMode { none, practice, worksheet };

// --worksheet N gives `problems`, --seed S `seed` (none: from the clock),
// --answers, --format and --level L the rest of a worksheet's options.
struct PracticeOptions : WorksheetOptions {
  PracticeMode mode = PracticeMode::none;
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
