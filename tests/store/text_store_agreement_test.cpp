// The learner's record the web page keeps as text and the program's
// learners' store agree: after the same problems both load the same
// progress and answers, so that the same seed gives the same practice.
#include <string>

#include "lessons/learner_record_text.hpp"
#include "lessons/text_learner_store.hpp"
#include "store/sqlite_learner_store.hpp"
#include "store/store_fixture.hpp"

namespace cs::store_test {
namespace {

using TextStoreAgreement = StoreTest;

TEST_F(TextStoreAgreement, BothStoresLoadWhatTheOtherKept) {
  struct Keeper final : LearnerTextKeeper {
    std::string last;
    void keep(const std::string& text, const LearnerRecord&) override { last = text; }
  } keeper;
  const std::string& kept = keeper.last;
  const int problems = static_cast<int>(answers_kept_per_step) + 4;
  for (int day = 0; day < problems; ++day) {
    {
      OpenedStore sqlite = open_learner_store(path_);
      ASSERT_FALSE(sqlite.problem);
      ASSERT_FALSE(sqlite.store->record_problem("you", some_progress(day), some_answers(day)));
    }
    // Each run as the page makes it: a store over the text it kept last.
    TextLearnerStore text(kept, &keeper);
    ASSERT_FALSE(text.load("you").problem);
    ASSERT_FALSE(text.record_problem("you", some_progress(day), some_answers(day)));
    OpenedStore sqlite = open_learner_store(path_);
    const LoadedLearner from_sqlite = sqlite.store->load("you");
    const LoadedLearner from_text = read_learner_text(kept);
    ASSERT_FALSE(from_sqlite.problem);
    ASSERT_FALSE(from_text.problem);
    expect_same(from_text.record.progress, from_sqlite.record.progress);
    ASSERT_EQ(learner_text(from_sqlite.record), kept) << "after problem " << day;
  }
}

}  // namespace
}  // namespace cs::store_test
