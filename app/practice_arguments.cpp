#include "app/practice_arguments.hpp"

#include <string_view>

#include "lessons/problem_generator.hpp"

namespace cs {
namespace {

// A whole number from `low` to `high`; none otherwise.
std::optional<int> whole_in(const std::string& text, int low, int high) {
  const std::optional<std::uint64_t> n = seed_from_text(text);
  if (!n || *n < static_cast<std::uint64_t>(low) || *n > static_cast<std::uint64_t>(high)) {
    return std::nullopt;
  }
  return static_cast<int>(*n);
}

std::string needs(std::string_view option, std::string_view what,
                  const std::optional<std::string>& value) {
  std::string line = "complete-square: " + std::string(option) + " needs " + std::string(what);
  if (value) line += ", not '" + *value + "'";
  return line;
}

}  // namespace

std::optional<std::uint64_t> seed_from_text(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t n = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    const auto d = static_cast<std::uint64_t>(digit - '0');
    if (n > (UINT64_MAX - d) / 10) return std::nullopt;
    n = n * 10 + d;
  }
  return n;
}

PracticeArguments take_practice_arguments(int argc, const char* const* argv) {
  PracticeArguments out;
  out.taken.assign(static_cast<std::size_t>(argc > 0 ? argc : 0), false);
  PracticeOptions& o = out.options;
  // Where the options that need a mode were given, for the refusal.
  std::string needs_worksheet, needs_mode;
  const auto refuse = [&out](std::string line) {
    if (out.refusal.empty()) out.refusal = std::move(line);
  };
  const auto mode = [&](PracticeMode m, std::string_view name) {
    if (o.mode != PracticeMode::none && o.mode != m) {
      const std::string_view other = m == PracticeMode::practice ? "--worksheet" : "--practice";
      refuse("complete-square: " + std::string(name) + " cannot go with " + std::string(other));
    }
    o.mode = m;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const bool takes_value =
        name == "--worksheet" || name == "--seed" || name == "--format" || name == "--level";
    if (!takes_value && name != "--practice" && name != "--answers") continue;
    if (!takes_value && equals != std::string_view::npos) continue;  // unknown: "--answers=1"
    out.taken[static_cast<std::size_t>(i)] = true;
    std::optional<std::string> value;
    if (takes_value && equals != std::string_view::npos) {
      value = std::string(arg.substr(equals + 1));
    } else if (takes_value && i + 1 < argc) {
      value = std::string(argv[++i]);
      out.taken[static_cast<std::size_t>(i)] = true;
    }
    if (name == "--practice") {
      mode(PracticeMode::practice, name);
    } else if (name == "--worksheet") {
      mode(PracticeMode::worksheet, name);
      const auto n = value ? whole_in(*value, fewest_worksheet_problems, most_worksheet_problems)
                           : std::nullopt;
      if (!n) refuse(needs(name, "a number of problems from 1 to 100", value));
      o.problems = n.value_or(0);
    } else if (name == "--seed") {
      o.seed = value ? seed_from_text(*value) : std::nullopt;
      if (!o.seed) refuse(needs(name, "a whole number from 0 to 18446744073709551615", value));
      if (needs_mode.empty()) needs_mode = name;
    } else if (name == "--format") {
      if (value == "text") {
        o.format = WorksheetFormat::text;
      } else if (value == "html") {
        o.format = WorksheetFormat::html;
      } else {
        refuse(needs(name, "text or html", value));
      }
      if (needs_worksheet.empty()) needs_worksheet = name;
    } else if (name == "--level") {
      o.level = value ? whole_in(*value, lowest_level, highest_level) : std::nullopt;
      if (!o.level) refuse(needs(name, "a level from 1 to 6", value));
      if (needs_worksheet.empty()) needs_worksheet = name;
    } else {  // --answers
      o.answers = true;
      if (needs_worksheet.empty()) needs_worksheet = name;
    }
  }
  if (!needs_worksheet.empty() && o.mode != PracticeMode::worksheet) {
    refuse("complete-square: " + needs_worksheet + " goes only with --worksheet");
  }
  if (!needs_mode.empty() && o.mode == PracticeMode::none) {
    refuse("complete-square: " + needs_mode + " goes only with --practice or --worksheet");
  }
  return out;
}

}  // namespace cs
