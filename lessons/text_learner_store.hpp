// A learners' store of one learner, kept as text (lessons/learner_record_text.hpp)
// by its owner: the store reads the text it is given, and hands each new
// text to its owner after each problem. The web page keeps it in the
// browser this way.
//
// The store keeps one learner whatever the name it is asked for. A text
// that cannot be read is a new learner (load says why, once), and the
// first problem's text takes its place. A problem whose state could not be
// written (lessons/learner_record_text.hpp says which) is not kept, and the
// store keeps nothing from then on.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "lessons/learner_store.hpp"

namespace cs {

// Where the text goes after each problem.
class LearnerTextKeeper {
 public:
  virtual ~LearnerTextKeeper() = default;
  virtual void keep(const std::string& text, const LearnerRecord& record) = 0;
};

class TextLearnerStore final : public LearnerStore {
 public:
  // `keeper` (none: the text is only kept in the store) outlives the store.
  TextLearnerStore(std::string_view text, LearnerTextKeeper* keeper);

  LoadedLearner load(std::string_view learner) override;
  StoreProblem record_problem(std::string_view learner, const LearnerProgress& after,
                              std::span<const RecordedAnswer> answers) override;
  bool remembers() const override { return remembers_; }

  const LearnerRecord& record() const { return loaded_.record; }

 private:
  LoadedLearner loaded_;
  LearnerTextKeeper* keeper_;
  bool remembers_ = true;
};

// The record after a problem: its progress, and its answers after the
// record's, the oldest of a kind dropped beyond answers_kept_per_step.
LearnerRecord record_after(LearnerRecord record, const LearnerProgress& after,
                           std::span<const RecordedAnswer> answers);

}  // namespace cs
