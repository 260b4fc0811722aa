/*
 * Checks what a store is about to take in or has read back: a learner's name, and a record's level
 * range, mastery and review schedule.
 */
#include "lessons/learner_store.hpp"

#include <algorithm>

#include "lessons/problem_generator.hpp"

namespace cs {

std::optional<std::string> learner_name_problem(std::string_view name) {
  if (name.empty()) return "a learner's name cannot be empty";
  if (name.size() > longest_learner_name) {
    return "a learner's name has at most " + std::to_string(longest_learner_name) + " bytes";
  }
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
  // compare below 0x20 and be refused as a control character.
  const bool control = std::any_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
  if (control) return "a learner's name cannot hold a control character";
  return std::nullopt;
}

bool is_valid(const LearnerRecord& record) {
  const bool answers_valid =
      std::all_of(record.recent_answers.begin(), record.recent_answers.end(), [](const RecordedAnswer& a) {
        return a.level >= lowest_level && a.level <= highest_level;
      });
  return answers_valid && is_valid(record.progress.mastery) && is_valid(record.progress.reviews);
}

}  // namespace cs
