// What practice tells the learner at its end, and the words it names steps
// and mistakes with (code page 437 texts, each line at most 40 columns so
// that the narrow screen shows it whole):
//   Problems done: 12
//   Steps right first time: 20 of 31
//   Level reached: 3
//   half: 5 of 6 right, mastered
//   term outside: 1 of 4 right, learning
//   b ÷ a: shown worked, not yet asked
//   Mistakes made:
//     not times a: 3
//   Went well: half, half squared
//   Practise next: term outside (not times
//     a), the constant
// A step's line counts the first answers of this session; its word is the
// mastery now: "mastered" (P(L) >= 0.95), "nearly" (likely learned) or
// "learning". What went well is each step asked this session and mastered
// now; what to practise next is each step of the level reached not yet
// mastered, the least learned first, each with the mistake made most often
// at it this session.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lessons/mastery.hpp"
#include "lessons/run_record.hpp"
#include "lessons/step_checker.hpp"
#include "runtime/text.hpp"

namespace cs {

inline constexpr std::size_t summary_width = 40;

// "b ÷ a", "half", "half squared", "term outside", "constant", "(x + _)²".
Text step_kind_label(StepKind kind);
// The mastery as a word: "mastered", "nearly" (likely learned) or "learning".
const char* mastery_word(const SkillState& skill);
// The labels joined by ", ".
Text step_kind_list(const std::vector<StepKind>& kinds);
// "not halved", from the move's name.
Text mistake_label(WrongMove move);
// A learner's name as the screen shows it: any byte outside printable
// ASCII as '?'.
Text shown_name(std::string_view learner);

// The summary's lines, from the problems of the outcome and the progress
// the last finished one left.
std::vector<Text> summary_lines(const PracticeOutcome& outcome);

}  // namespace cs
