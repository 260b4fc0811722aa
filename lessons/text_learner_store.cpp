/*
 * Keeps one learner's record in memory and turns it into text for the owner. The constructor reads
 * the given text, load hands out a copy, and record_problem builds the next record with
 * record_after, replacing the old one only if it can be written.
 */
#include "lessons/text_learner_store.hpp"

#include <array>
#include <utility>
#include <vector>

#include "lessons/learner_record_text.hpp"

namespace cs {

LearnerRecord record_after(LearnerRecord record, const LearnerProgress& after,
                           std::span<const RecordedAnswer> answers) {
  record.progress = after;
  std::vector<RecordedAnswer> all = std::move(record.recent_answers);
  all.insert(all.end(), answers.begin(), answers.end());
  // Counted from the newest: an answer beyond the kept number of its kind
  // is dropped.
  std::array<std::size_t, step_kind_count> newer{};
  std::vector<bool> keep(all.size());
  for (std::size_t i = all.size(); i-- > 0;) {
    // Walking backwards, the counter holds how many newer answers of the same step were seen; the
    // flags then let the copy below keep the original order.
    keep[i] = newer[static_cast<std::size_t>(all[i].step)]++ < answers_kept_per_step;
  }
  record.recent_answers.clear();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (keep[i]) record.recent_answers.push_back(all[i]);
  }
  return record;
}

TextLearnerStore::TextLearnerStore(std::string_view text, LearnerTextKeeper* keeper)
    : loaded_(read_learner_text(text)), keeper_(keeper) {}

LoadedLearner TextLearnerStore::load(std::string_view) {
  LoadedLearner loaded = loaded_;
  loaded_.problem.reset();  // said once
  return loaded;
}

StoreProblem TextLearnerStore::record_problem(std::string_view, const LearnerProgress& after,
                                              std::span<const RecordedAnswer> answers) {
  if (!remembers_) return std::nullopt;
  LearnerRecord next = record_after(loaded_.record, after, answers);
  // Checked before the stored record is touched, so the last good one stays. Later calls return at
  // the top without a message.
  if (!is_writable(next)) {
    remembers_ = false;
    return "this problem was not kept (a state out of its ranges): going on without memory";
  }
  loaded_.record = std::move(next);
  if (keeper_ != nullptr) keeper_->keep(learner_text(loaded_.record), loaded_.record);
  return std::nullopt;
}

}  // namespace cs
