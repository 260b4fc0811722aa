// The page's learner: one, "you", whose progress the page keeps in the
// browser as the text of lessons/learner_record_text.hpp. The page hands
// the text in before practice (cs_web_learner, web_main.cpp); after each
// problem the store hands the new text back through page.keepLearner, with
// the line the page shows of what is kept.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lessons/learner_store.hpp"

namespace cs::web {

inline constexpr std::string_view page_learner = "you";

// What the page shows of a record: its level and each kind of step's
// mastery in a word, with its review's date, as one UTF-8 line:
// "Level 2 · b ÷ a: learning · … · (x + _)²: mastered, review on 2027-01-05".
std::string learner_summary(const LearnerRecord& record, std::int64_t today);

// The store practice keeps the page's learner in: over `text`, handing each
// new text to the page; none (practice without memory) where the page
// cannot keep it.
std::unique_ptr<LearnerStore> page_learner_store(std::string_view text, bool remembers,
                                                 std::int64_t today);

// The page's answer to cs_web_learner, as JSON:
//   {"summary":"Level 1 · …","problem":null}
// with the problem the line saying why the text could not be read.
std::string learner_json(const LoadedLearner& loaded, std::int64_t today);

}  // namespace cs::web
