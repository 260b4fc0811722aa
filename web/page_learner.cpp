/*
 * Joins practice's learner store to the text the page keeps. A store that remembers works over
 * that text and is given the one shared keeper, which summarises the record for the current day
 * and passes text and summary to the script. The JSON reply for a loaded learner uses the same
 * summary function, so both routes show the same wording.
 */
#include "web/page_learner.hpp"

#include <emscripten.h>

#include "app/json_text.hpp"
#include "console/cp437.hpp"
#include "lessons/practice_summary.hpp"
#include "lessons/review_schedule.hpp"
#include "lessons/text_learner_store.hpp"

EM_JS(void, cs_page_keep_learner, (const char* text, int length, const char* summary, int summary_length),
      { Module.page.keepLearner(UTF8ToString(text, length), UTF8ToString(summary, summary_length)); });

namespace cs::web {
namespace {

// Hands each new text to the page, with its summary.
class PageKeeper final : public LearnerTextKeeper {
 public:
  std::int64_t today = 0;
  void keep(const std::string& text, const LearnerRecord& record) override {
    const std::string summary = learner_summary(record, today);
    cs_page_keep_learner(text.data(), static_cast<int>(text.size()), summary.data(),
                         static_cast<int>(summary.size()));
  }
};
// Static because the store is given its address and outlives the call that makes it. A later
// page_learner_store call that remembers changes the day for earlier stores too.
PageKeeper page_keeper;

}  // namespace

std::string learner_summary(const LearnerRecord& record, std::int64_t today) {
  const LearnerProgress& progress = record.progress;
  std::string out = "Level " + std::to_string(progress.mastery.level);
  for (const StepKind kind : all_step_kinds) {
    // The label is in code page 437 and the rest of the line in UTF-8, so it is converted before
    // joining.
    out += " · " + utf8_of_cp437(step_kind_label(kind)) + ": " + mastery_word(progress.mastery.skill(kind));
    // The kind's numeric value is the index, so it must stay below the size of reviews; an empty
    // entry adds nothing.
    if (const auto& entry = progress.reviews[static_cast<std::size_t>(kind)]) {
      // The due day itself counts as due: with today 100, day 100 reads as due and day 101 is
      // given as a date.
      out += entry->due_day <= today ? ", due for review" : ", review on " + date_text(entry->due_day);
    }
  }
  return out;
}

std::unique_ptr<LearnerStore> page_learner_store(std::string_view text, bool remembers,
                                                 std::int64_t today) {
  if (!remembers) return std::make_unique<NullLearnerStore>();
  page_keeper.today = today;
  return std::make_unique<TextLearnerStore>(text, &page_keeper);
}

std::string learner_json(const LoadedLearner& loaded, std::int64_t today) {
  std::string out = "{\"summary\":";
  append_json_string(out, learner_summary(loaded.record, today));
  out += ",\"problem\":";
  if (loaded.problem) {
    append_json_string(out, *loaded.problem);
  } else {
    out += "null";
  }
  out += '}';
  return out;
}

}  // namespace cs::web
