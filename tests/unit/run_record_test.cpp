// The record a run returns: how it ended, the values, the exact view and
// the try and practice outcomes, for a table of runs through the session;
// the record of a run cut short; and the result for scripts made from a
// record alone.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/json_result.hpp"
#include "app/session.hpp"
#include "console/headless_display.hpp"
#include "console/text_keyboard.hpp"
#include "exact/exact_view.hpp"
#include "lessons/run_record.hpp"
#include "unit/support/whole_run.hpp"

namespace cs {
namespace {

enum class Flow { usual, try_steps, practice };

struct RecordCase {
  const char* name;
  Flow flow;
  const char* typed;
  TutorOptions options;
  RunOutcome outcome;
  const char* a_line;
  bool exact_view;        // the record holds the exact view
  std::size_t steps = 0;  // try runs: the steps asked
  bool finished = false;  // try runs: every step answered
};

RunRecord run_case(const RecordCase& c) {
  HeadlessDisplay display;
  TextKeyboard keys(c.typed);
  Session session(display, keys, c.options);
  switch (c.flow) {
    case Flow::try_steps: return session.run_try();
    case Flow::practice: return session.run_practice(7);
    case Flow::usual: break;
  }
  return session.run();
}

constexpr TutorOptions shown{.exact_view = true};
constexpr TutorOptions kept{.exact_view_in_record = true};

const RecordCase record_cases[] = {
    // The usual run works out no exact view unless asked: it costs the
    // default run nothing.
    {"done", Flow::usual, "1\n6\n5\n", {}, RunOutcome::done, "1", false},
    {"done_shown", Flow::usual, "1\n6\n5\n", shown, RunOutcome::done, "1", true},
    {"done_kept", Flow::usual, "1\n6\n5\n", kept, RunOutcome::done, "1", true},
    {"b_zero", Flow::usual, "1\n0\n5\n", kept, RunOutcome::refused_b_zero, "1", false},
    {"a_zero", Flow::usual, " 0\n3\n5\n", kept, RunOutcome::refused_a_zero, " 0", false},
    {"overflow", Flow::usual, "1\n1e200\n1\n", kept, RunOutcome::refused_overflow, "1",
     true},
    {"try_done", Flow::try_steps, "1\n6\n5\n9\n-9\n-4\n(x + 3)^2 - 4\n", {}, RunOutcome::done,
     "1", true, 4, true},
    // The input ends at the second step: it is recorded unanswered.
    {"try_unanswered", Flow::try_steps, "2\n12\n1\n6\n", {}, RunOutcome::unanswered, "2", true, 2,
     false},
    {"try_b_zero", Flow::try_steps, "1\n0\n5\n", {}, RunOutcome::refused_b_zero, "1", false, 0,
     false},
    {"try_overflow", Flow::try_steps, "1\n1e200\n1\n", kept, RunOutcome::refused_overflow,
     "1", true, 0, false},
};

class RecordOfARun : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordOfARun, HoldsWhatTheRunDid) {
  const RecordCase& c = GetParam();
  const RunRecord record = run_case(c);
  EXPECT_EQ(record.status, exit_normal);
  EXPECT_EQ(record.outcome, c.outcome);
  EXPECT_EQ(record.values.a_line, c.a_line);
  EXPECT_EQ(record.exact_view != nullptr, c.exact_view);
  EXPECT_FALSE(record.practice);
  // The transcript is the session's, the same as a whole run of these keys.
  const testing::WholeRun whole = c.flow == Flow::try_steps ? testing::run_try_typed(c.typed)
                                                            : testing::run_typed(c.typed, 80, c.options);
  EXPECT_EQ(record.transcript, whole.transcript);
  ASSERT_EQ(record.tried.has_value(), c.flow == Flow::try_steps);
  if (!record.tried) return;
  EXPECT_EQ(record.tried->steps.size(), c.steps);
  EXPECT_EQ(record.tried->finished, c.finished);
  if (c.outcome == RunOutcome::unanswered) {
    EXPECT_TRUE(record.tried->steps.back().unanswered);
    EXPECT_TRUE(record.tried->steps.back().answers.empty());
    EXPECT_TRUE(record.tried->steps.front().right_first_time);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordOfARun, ::testing::ValuesIn(record_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first three problems are shown worked (a new learner's); the
// fourth is left at its first step when the input runs out.
TEST(RecordOfARun, PracticeHoldsEachProblemAndTheSummary) {
  const RunRecord record = run_case({"practice", Flow::practice, "\n\n\n", {}, RunOutcome::done, "",
                                     false});
  EXPECT_EQ(record.status, exit_normal);
  EXPECT_EQ(record.outcome, RunOutcome::done);
  ASSERT_TRUE(record.practice);
  EXPECT_FALSE(record.tried);
  const PracticeOutcome& p = *record.practice;
  EXPECT_EQ(p.seed, 7u);
  ASSERT_EQ(p.problems.size(), 4u);
  EXPECT_TRUE(p.problems[0].tried.steps.empty());
  EXPECT_FALSE(p.problems[0].steps.empty());
  EXPECT_FALSE(p.problems[3].tried.finished);
  EXPECT_TRUE(p.problems[3].steps.empty());
  EXPECT_EQ(summary_of(p).problems_done, 3);
  EXPECT_TRUE(record.transcript.ends_with("\nSeed: 7\nDONE\n")) << record.transcript;
}

// Keys that end by losing the input, as a terminal that went away.
class LosingKeyboard final : public Keyboard {
 public:
  explicit LosingKeyboard(std::string keys) : keys_(std::move(keys)) {}
  KeyCode next_key() override {
    if (next_ == keys_.size()) throw InputLost{};
    const auto byte = static_cast<unsigned char>(keys_[next_++]);
    return byte == '\n' ? key_enter : KeyCode{byte};
  }

 private:
  std::string keys_;
  std::size_t next_ = 0;
};

// Cut short, the record is what the run had done: the lines typed, the
// try steps asked, no exact view, the outcome unfinished.
TEST(RecordOfARun, ACutShortRunKeepsWhatItHadDone) {
  HeadlessDisplay display;
  LosingKeyboard keys("1\n6\n5\n9\n");
  Session session(display, keys);
  const RunRecord record = session.run_try();
  EXPECT_EQ(record.status, exit_error);
  EXPECT_EQ(record.outcome, RunOutcome::unfinished);
  EXPECT_EQ(record.values.c_line, "5");
  ASSERT_TRUE(record.tried);
  ASSERT_EQ(record.tried->steps.size(), 1u);
  EXPECT_TRUE(record.tried->steps[0].right);
  EXPECT_TRUE(record.transcript.ends_with("\nThe term outside =\n")) << record.transcript;
  EXPECT_NE(json_result(record).find("\"outcome\":\"error\""), std::string::npos);
}

// The result for scripts reads nothing but the record.
TEST(JsonOfARecord, IsMadeFromTheRecordAlone) {
  RunRecord record;
  record.outcome = RunOutcome::refused_a_zero;
  record.values.a_line = "0";
  record.values.b_line = "\"x";
  record.values.c_line = "\xAB";  // ½ in code page 437
  record.transcript = "Complete the square\nCannot complete the square - a=0\n";
  EXPECT_EQ(json_result(record),
            "{\"input\":[\"0\",\"\\\"x\",\"\xC2\xBD\"],\"outcome\":\"refused\",\"refusal\":\"a=0\","
            "\"transcript\":[\"Complete the square\",\"Cannot complete the square - a=0\"],"
            "\"exact\":null}\n");
  record.outcome = RunOutcome::done;
  record.exact_view = std::make_shared<const ExactView>(view_exactly("1", "2", "1"));
  record.tried = TryOutcome{};
  EXPECT_EQ(json_result(record),
            "{\"input\":[\"0\",\"\\\"x\",\"\xC2\xBD\"],\"outcome\":\"done\",\"refusal\":null,"
            "\"transcript\":[\"Complete the square\",\"Cannot complete the square - a=0\"],"
            "\"exact\":{\"a\":\"1\",\"b\":\"2\",\"c\":\"1\",\"h\":\"1\",\"k\":\"0\","
            "\"vertex\":[\"-1\",\"0\"],\"opens\":\"up\","
            "\"roots\":[{\"rational\":\"-1\",\"irrational\":null}]},"
            "\"try\":{\"steps\":[],\"asked\":[],\"right_first_time\":0,\"steps_asked\":0,"
            "\"missed\":[],\"mistakes\":[],\"finished\":false}}\n");
}

// The exact view the screen showed and the one only kept give the same
// member.
TEST(JsonOfARecord, TheExactViewShownOrKeptIsTheSame) {
  const auto exact_member = [](TutorOptions options) {
    HeadlessDisplay display;
    TextKeyboard keys("3\n-5\n2\n");
    Session session(display, keys, options);
    const std::string json = json_result(session.run());
    return json.substr(json.find("\"exact\":"));
  };
  EXPECT_EQ(exact_member(shown), exact_member(kept));
}

}  // namespace
}  // namespace cs
