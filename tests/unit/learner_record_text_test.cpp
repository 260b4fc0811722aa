// A learner's record as text, and the store of one learner over it: what
// is written reads back exactly; a text that is damaged, cut short, foreign
// or huge reads as a new learner with one line saying why.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "lessons/learner_record_text.hpp"
#include "lessons/problem_generator.hpp"
#include "lessons/text_learner_store.hpp"

namespace cs {
namespace {

// Each text the store hands over, the last one last.
struct Kept final : LearnerTextKeeper {
  std::vector<std::string> texts;
  // The record argument goes unused, so the tests judge the store by the text alone. Appending one
  // entry per call also lets them count the hand-overs.
  void keep(const std::string& text, const LearnerRecord&) override { texts.push_back(text); }
};

// Compares field by field. The ASSERT lines in here return from this helper and not from the
// calling test, so a caller's loop goes on after a failure.
void expect_same(const LearnerRecord& a, const LearnerRecord& b) {
  const MasteryState& x = a.progress.mastery;
  const MasteryState& y = b.progress.mastery;
  EXPECT_EQ(x.level, y.level);
  EXPECT_EQ(x.level_opening, y.level_opening);
  EXPECT_EQ(x.poor_problems_in_a_row, y.poor_problems_in_a_row);
  for (const StepKind kind : all_step_kinds) {
    const SkillState& s = x.skill(kind);
    const SkillState& t = y.skill(kind);
    // The raw bits are compared because == on doubles takes 0.0 and -0.0 as equal, and the text
    // must bring back the exact value.
    std::uint64_t s_bits = 0;
    std::uint64_t t_bits = 0;
    std::memcpy(&s_bits, &s.learned, sizeof s_bits);
    std::memcpy(&t_bits, &t.learned, sizeof t_bits);
    EXPECT_EQ(s_bits, t_bits) << step_kind_name(kind);
    EXPECT_EQ(s.introduced, t.introduced) << step_kind_name(kind);
    EXPECT_EQ(s.misses_in_a_row, t.misses_in_a_row) << step_kind_name(kind);
    EXPECT_EQ(s.show_worked_next, t.show_worked_next) << step_kind_name(kind);
    const auto& r = a.progress.reviews[static_cast<std::size_t>(kind)];
    const auto& q = b.progress.reviews[static_cast<std::size_t>(kind)];
    // Must stop here if one side has a review and the other has none; otherwise q would be
    // dereferenced while empty.
    ASSERT_EQ(r.has_value(), q.has_value()) << step_kind_name(kind);
    if (r) {
      EXPECT_EQ(r->stage, q->stage) << step_kind_name(kind);
      EXPECT_EQ(r->due_day, q->due_day) << step_kind_name(kind);
    }
  }
  // Equal sizes are a precondition of the loop, which indexes b by the length of a.
  ASSERT_EQ(a.recent_answers.size(), b.recent_answers.size());
  for (std::size_t i = 0; i < a.recent_answers.size(); ++i) {
    const RecordedAnswer& p = a.recent_answers[i];
    const RecordedAnswer& q = b.recent_answers[i];
    EXPECT_EQ(p.day, q.day) << i;
    EXPECT_EQ(p.level, q.level) << i;
    EXPECT_EQ(p.step, q.step) << i;
    EXPECT_EQ(p.answer, q.answer) << i;
  }
}

// Any record a store could write: P(L) anywhere in [0, 1] (its ends,
// tiny and subnormal values too), every range at its ends.
LearnerRecord random_record(std::mt19937_64& random) {
  // Gives a whole number from 0 to n - 1, so below(4) is 0, 1, 2 or 3. n must be above zero, since
  // it is the divisor of the remainder.
  auto below = [&](std::int64_t n) {
    return static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(n));
  };
  // One draw in four lands on an end, 0 or last_record_day; the others fall anywhere between, both
  // ends included. Plain draws would hardly ever hit the ends.
  auto day = [&] { return below(4) == 0 ? below(2) * last_record_day : below(last_record_day + 1); };
  LearnerRecord record;
  MasteryState& m = record.progress.mastery;
  m.level = static_cast<int>(lowest_level + below(highest_level - lowest_level + 1));
  m.level_opening = below(2) == 1;
  m.poor_problems_in_a_row = static_cast<int>(below(2));
  // 4.94e-324 is the smallest subnormal double, and 1.0 - 1e-16 rounds to the largest double below
  // 1. Text that rounded either value would fail the bit comparison.
  const double special[] = {0.0, 1.0, 4.9406564584124654e-324, 1e-300, 0.95, 0.6, 1.0 - 1e-16};
  for (const StepKind kind : all_step_kinds) {
    SkillState& skill = m.skill(kind);
    skill.learned = below(3) == 0 ? special[below(std::size(special))]
                                  : std::uniform_real_distribution<double>(0, 1)(random);
    skill.introduced = below(2) == 1;
    skill.misses_in_a_row = static_cast<int>(below(2));
    skill.show_worked_next = below(2) == 1;
    // About half the kinds get no review, so both written forms occur: a stage with a day, and the
    // two dashes.
    if (below(2) == 1) {
      record.progress.reviews[static_cast<std::size_t>(kind)] =
          ReviewEntry{static_cast<int>(below(review_intervals_days.size())), day()};
    }
  }
  // The count can reach twice the kept number less one, so some histories exceed the limit per
  // step and record_after has to drop answers for the record to stay writable.
  const std::int64_t problems = below(2 * static_cast<std::int64_t>(answers_kept_per_step));
  for (std::int64_t p = 0; p < problems; ++p) {
    std::vector<RecordedAnswer> answers;
    // One day serves all answers of a problem, but each problem draws its own, so days may run
    // backwards from one problem to the next.
    const std::int64_t d = day();
    for (const StepKind kind : all_step_kinds) {
      // A step is left out one time in three; a problem with no answers at all is possible and is
      // passed on too.
      if (below(3) != 0) {
        answers.push_back({d, m.level, kind, static_cast<Answer>(below(4))});
      }
    }
    record = record_after(record, record.progress, answers);
  }
  return record;
}

TEST(LearnerRecordText, RandomRecordsReadBackExactly) {
  std::mt19937_64 random(20270103);
  for (int i = 0; i < 2000; ++i) {
    const LearnerRecord record = random_record(random);
    ASSERT_TRUE(is_writable(record));
    const std::string text = learner_text(record);
    // The reader refuses texts above this same bound, so a longer text written here could not be
    // read back.
    ASSERT_LE(text.size(), longest_learner_text);
    const LoadedLearner loaded = read_learner_text(text);
    ASSERT_FALSE(loaded.problem) << *loaded.problem << "\n" << text;
    expect_same(loaded.record, record);
    // Writing the loaded record again must give the same bytes, which catches a difference that
    // expect_same does not look at.
    ASSERT_EQ(learner_text(loaded.record), text);
  }
}

TEST(LearnerRecordText, TheWrittenForm) {
  LearnerRecord record;
  record.progress.mastery.level = 2;
  record.progress.mastery.level_opening = false;
  record.progress.mastery.poor_problems_in_a_row = 1;
  SkillState& half = record.progress.mastery.skill(StepKind::half);
  // 0.5 is written as the 16 hex digits of its bits: sign 0 and exponent 1022 give 3fe, and the
  // fraction is all zeros. After it come introduced, misses and show_worked_next as 1 1 0, then
  // review stage 2 and day 20460.
  half.learned = 0.5;
  half.introduced = true;
  half.misses_in_a_row = 1;
  record.progress.reviews[static_cast<std::size_t>(StepKind::half)] = ReviewEntry{2, 20460};
  // The first answer has level 1 while the record is at level 2: an answer keeps the level it was
  // given at.
  record.recent_answers = {{20457, 1, StepKind::half, Answer::right_first_time},
                           {20458, 2, StepKind::constant, Answer::hint_first}};
  const std::string text = learner_text(record);
  const std::string lines[] = {
      "complete-square learner 1",
      "level 2 opening 0 poor 1",
      "skill half 3fe0000000000000 1 1 0 2 20460",
      "answer 20457 1 half right_first_time",
      "answer 20458 2 constant hint_first",
      "end",
  };
  // The added newline pins the end of each line, so an extra word after the expected ones fails.
  // Skill lines of the other kinds are not checked here.
  for (const std::string& line : lines) EXPECT_NE(text.find(line + "\n"), std::string::npos) << line;
  EXPECT_EQ(text.substr(text.size() - 4), "end\n");
}

TEST(LearnerRecordText, ARecordNoStoreWritesIsNotWritten) {
  const std::string fresh = learner_text(LearnerRecord{});
  LearnerRecord out_of_range;
  out_of_range.progress.mastery.skill(StepKind::addend).learned = 1.5;
  LearnerRecord late_day;
  late_day.recent_answers = {{last_record_day + 1, 1, StepKind::half, Answer::wrong_first}};
  LearnerRecord too_many;
  // The limit counts answers of one step, so one above it is too many here, though a record may
  // hold that many spread over several steps.
  too_many.recent_answers.assign(answers_kept_per_step + 1, {1, 1, StepKind::half, Answer::wrong_first});
  for (const LearnerRecord* record : {&out_of_range, &late_day, &too_many}) {
    EXPECT_FALSE(is_writable(*record));
    // The writer does not fail on such a record but gives a new learner's text. A caller that must
    // not lose the old text has to ask is_writable first.
    EXPECT_EQ(learner_text(*record), fresh);
  }
}

// Changes the first match and leaves the caller's string alone. A pattern that is not found fails
// the test, since the text would otherwise stay good and the case would test nothing.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(LearnerRecordText, ANonRecordReadsAsANewLearnerSayingWhy) {
  LearnerRecord record;
  record.recent_answers = {{20457, 1, StepKind::half, Answer::right_first_time}};
  const std::string good = learner_text(record);
  std::string extra_answers;
  // The loop runs to answers_kept_per_step inclusive, one line over the limit, on top of the half
  // answer already in the good text.
  for (std::size_t i = 0; i <= answers_kept_per_step; ++i) extra_answers += "answer 1 1 half wrong_first\n";
  struct Case {
    std::string text;
    const char* why;
  };
  // Each text is paired with a part of the message it must give. For the hex cases,
  // 3ff8000000000000 is 1.5 and 7ff8000000000000 is NaN, both outside [0, 1]. The version 2 text
  // also has a bad level, yet the version must be what is reported. With \r\n the version word
  // becomes 1 followed by \r, which is no whole number.
  const Case cases[] = {
      {"not a record at all", "not a learner's record"},
      {"{\"level\":3}\n", "not a learner's record"},
      {"complete-square learner 2\nlevel 9\n", "later version (2)"},
      {"complete-square learner 0\n", "line 1: an unknown version"},
      {"complete-square learner x\n", "line 1: a number is not a whole number"},
      {replaced(good, "level 1", "level 7"), "line 2: a number is out of its range"},
      {replaced(good, "level 1 ", "level  1 "), "line 2: it has two spaces in a row"},
      {replaced(good, "poor 0", "poor 0 "), "line 2: it ends in a space"},
      {replaced(good, "skill factor_out", "skill half"), "line 3: \"factor_out\" is missing"},
      {replaced(good, "- -\nskill addend", "- - 0\nskill addend"), "line 4: it has more words"},
      {replaced(good, "3fd0000000000000", "3fd00000000000"), "16 hex digits"},
      {replaced(good, "3fd0000000000000", "3ff8000000000000"), "values out of their ranges"},
      {replaced(good, "3fd0000000000000", "7ff8000000000000"), "values out of their ranges"},
      {replaced(good, "0 - -\nskill addend", "0 4 1\nskill addend"), "a review stage out of its range"},
      {replaced(good, "0 - -\nskill addend", "0 1 -3\nskill addend"), "a number is out of its range"},
      {replaced(good, "answer 20457 1 half", "answer 20457 1 halves"), "an unknown step kind"},
      {replaced(good, "right_first_time", "right"), "an unknown answer"},
      {replaced(good, "end\n", extra_answers + "end\n"), "more answers of a step than are kept"},
      {replaced(good, "end\n", "answer\nend\n"), "it ends early"},
      {replaced(good, "end\n", "stop\n"), "neither an answer nor the end"},
      {good + "answer 1 1 half wrong_first\n", "it goes on after its end"},
      {replaced(good, "\n", "\r\n"), "line 1: a number is not a whole number"},
      {good.substr(0, good.size() - 1), "it is cut short"},
      {good + std::string(longest_learner_text, 'x'), "longer than any record"},
      {std::string(64 << 20, '\0'), "longer than any record"},
  };
  const std::string fresh = learner_text(LearnerRecord{});
  for (const Case& c : cases) {
    const LoadedLearner loaded = read_learner_text(c.text);
    ASSERT_TRUE(loaded.problem) << c.why;
    EXPECT_NE(loaded.problem->find(c.why), std::string::npos) << *loaded.problem;
    EXPECT_NE(loaded.problem->find("starting afresh"), std::string::npos) << *loaded.problem;
    EXPECT_EQ(loaded.problem->find('\n'), std::string::npos) << *loaded.problem;
    // Nothing read before the damage may stay, even when the fault is in the last line.
    EXPECT_EQ(learner_text(loaded.record), fresh) << c.why;
  }
  // Nothing kept yet is a new learner, with nothing to say.
  EXPECT_FALSE(read_learner_text("").problem);
}

TEST(LearnerRecordText, EveryCutAndEveryChangedByteIsReadOrRefused) {
  std::mt19937_64 random(7);
  // Redrawn until it holds at least ten answers, so the cuts and changed bytes below also fall in
  // answer lines.
  LearnerRecord record = random_record(random);
  while (record.recent_answers.size() < 10) record = random_record(random);
  const std::string text = learner_text(record);
  for (std::size_t cut = 0; cut < text.size(); ++cut) {
    const LoadedLearner loaded = read_learner_text(std::string_view(text).substr(0, cut));
    // Cut 0 is the empty text, a new learner without complaint. Each longer cut must be refused,
    // even the one that lacks just the final newline.
    EXPECT_EQ(loaded.problem.has_value(), cut > 0) << cut;
  }
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Where the text already has the chosen byte, nothing changes and the good text is read again.
    for (const char byte : {'\0', ' ', '\n', '9', 'f', '-', '\xff'}) {
      std::string changed = text;
      changed[at] = byte;
      const LoadedLearner loaded = read_learner_text(changed);
      // Read or refused; what is read is a record a store could write.
      EXPECT_TRUE(is_writable(loaded.record)) << at;
      // A changed byte can still give a valid record, such as another digit in a day. It must then
      // write back to the same bytes, so the reader may not accept a second spelling of a record.
      if (!loaded.problem) {
        EXPECT_EQ(learner_text(loaded.record), changed) << at;
      }
    }
  }
}

TEST(TextLearnerStore, KeepsEachProblemAndReadsItBack) {
  Kept keeper;
  std::vector<std::string>& kept = keeper.texts;
  // The store gets a plain pointer to the keeper, which is declared first and so is destroyed
  // after it.
  TextLearnerStore store("", &keeper);
  EXPECT_TRUE(store.remembers());
  EXPECT_FALSE(store.load("you").problem);
  std::mt19937_64 random(3);
  // Five problems more than are kept, so the oldest answers must drop out before the loop ends.
  const int problems = static_cast<int>(answers_kept_per_step) + 5;
  for (int day = 0; day < problems; ++day) {
    const LearnerProgress progress = random_record(random).progress;
    std::vector<RecordedAnswer> answers;
    for (const StepKind kind : all_step_kinds) answers.push_back({day, 2, kind, Answer::wrong_first});
    ASSERT_FALSE(store.record_problem("you", progress, answers));
    // One text per problem, handed over at once; a reload after any problem then loses nothing.
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(day + 1));
    // The page reloads from the last text it was handed.
    TextLearnerStore reloaded(kept.back(), nullptr);
    const LoadedLearner loaded = reloaded.load("you");
    ASSERT_FALSE(loaded.problem);
    expect_same(loaded.record, store.record());
    // Compares with the progress passed in, because the check above would still pass if the store
    // itself had changed it. The answers are emptied on both sides.
    expect_same(LearnerRecord{progress, {}}, LearnerRecord{loaded.record.progress, {}});
  }
  // The newest answers of each kind, oldest first.
  const auto& answers = store.record().recent_answers;
  ASSERT_EQ(answers.size(), answers_kept_per_step * step_kind_count);
  // With N kept there are N + 5 problems on days 0 to N + 4, so the oldest day left is 5 and the
  // newest is N + 4.
  EXPECT_EQ(answers.front().day, problems - static_cast<int>(answers_kept_per_step));
  EXPECT_EQ(answers.back().day, problems - 1);
}

TEST(TextLearnerStore, ADamagedTextIsSaidOnceAndReplaced) {
  Kept keeper;
  TextLearnerStore store("complete-square learner 1\nlevel", &keeper);
  // Gives an empty string while nothing has been kept, since back() on an empty vector is
  // undefined.
  const auto kept_text = [&] { return keeper.texts.empty() ? std::string() : keeper.texts.back(); };
  const LoadedLearner first = store.load("you");
  ASSERT_TRUE(first.problem);
  EXPECT_EQ(learner_text(first.record), learner_text(LearnerRecord{}));
  // The first load has already told the problem; loading again stays silent.
  EXPECT_FALSE(store.load("you").problem);
  // A damaged text does not end the store's memory, unlike the refused state further down.
  EXPECT_TRUE(store.remembers());
  const std::vector<RecordedAnswer> answers = {{5, 1, StepKind::half, Answer::right_first_time}};
  EXPECT_FALSE(store.record_problem("you", LearnerProgress{}, answers));
  EXPECT_FALSE(read_learner_text(kept_text()).problem);
  // A state no store writes is not kept, and nothing after it.
  LearnerProgress wrong;
  wrong.mastery.level = 99;
  // Taken before the refusal, to show that the last good text outlives it.
  const std::string before = kept_text();
  const StoreProblem refused = store.record_problem("you", wrong, answers);
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find("going on without memory"), std::string::npos);
  EXPECT_FALSE(store.remembers());
  // Valid progress again, yet the store stays without memory: it reports no new problem and hands
  // over no text. Had it kept this one, the added answer would make the text differ from before.
  EXPECT_FALSE(store.record_problem("you", LearnerProgress{}, answers));
  EXPECT_EQ(kept_text(), before);
}

}  // namespace
}  // namespace cs
