// Whole runs of the try flow in-process: golden transcripts for a table of
// problems and answer scripts, at 80 and 40 columns, and what the flow
// records of each step.
#include <gtest/gtest.h>

#include <string>

#include "app/session.hpp"
#include "console/headless_display.hpp"
#include "exact/exact_derivation.hpp"
#include "support/try_cases.hpp"
#include "unit/support/whole_run.hpp"

namespace cs {
namespace {

using testing::run_try_typed;
using testing::run_typed;
using golden::TryCase;
using testing::WholeRun;

class TryRun : public ::testing::TestWithParam<TryCase> {};

TEST_P(TryRun, TranscriptIsTheGolden) {
  const TryCase& c = GetParam();
  for (const int width : {80, 40}) {
    if (width == 40 && !c.narrow) continue;
    const WholeRun run = run_try_typed(c.typed, width);
    EXPECT_EQ(run.exit_status, exit_normal) << width;
    if (golden::update_try_golden(c, width, run.transcript)) continue;
    EXPECT_EQ(run.transcript, golden::read_try_golden(c, width)) << c.name << " at " << width;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TryRun, ::testing::ValuesIn(golden::try_cases()),
                         [](const ::testing::TestParamInfo<TryCase>& info) {
                           return std::string(info.param.name);
                         });

// The try flow starts as the worked run does: up to the echo the rows are
// the same, and a refusal is the same whole transcript.
TEST(TryRun, StartsAsTheWorkedRun) {
  for (const char* typed : {"2\n12\n1\n", "1\n0\n5\n", "0\n1\n1\n", "1\n1e200\n1\n"}) {
    const WholeRun worked = run_typed(typed);
    const WholeRun tried = run_try_typed(typed);
    const std::size_t echo_rows = worked.rows.size() > 8 ? 8 : worked.rows.size();
    for (std::size_t i = 0; i < echo_rows; ++i) EXPECT_EQ(tried.rows[i], worked.rows[i]) << typed;
    if (worked.rows.back() != "DONE") {
      EXPECT_EQ(tried.transcript, worked.transcript) << typed;
    }
  }
}

// What each step records: the answers, their verdicts, the hints, and
// whether it was right the first time.
TEST(TryRun, RecordsEachStep) {
  // The addend missed: broken into the half (a hint first) and the square;
  // three wrong answers at the constant.
  const WholeRun run = run_try_typed("1\n6\n5\n3\n?\n3\n9\n-9\n\n\n\n(x + 3)^2 - 4\n");
  EXPECT_EQ(run.exit_status, exit_normal);
  const TryOutcome& outcome = run.tried;
  ASSERT_TRUE(outcome.finished);
  ASSERT_EQ(outcome.steps.size(), 4u);
  const StepResult& addend = outcome.steps[0];
  EXPECT_EQ(addend.step, TryStep::addend);
  EXPECT_EQ(addend.checks[0].move, WrongMove::not_squared);
  ASSERT_EQ(addend.parts.size(), 2u);
  const StepResult& half = addend.parts[0];
  EXPECT_EQ(half.step, TryStep::half);
  EXPECT_EQ(half.answers, (std::vector<Text>{"?", "3"}));
  EXPECT_EQ(half.hints_used, 1);
  EXPECT_TRUE(half.right);
  EXPECT_FALSE(half.right_first_time);  // a hint was asked
  EXPECT_TRUE(addend.parts[1].right_first_time);
  EXPECT_TRUE(addend.right);
  EXPECT_FALSE(addend.right_first_time);
  EXPECT_TRUE(outcome.steps[1].right_first_time);
  const StepResult& constant = outcome.steps[2];
  EXPECT_TRUE(constant.shown);
  EXPECT_FALSE(constant.right);
  EXPECT_EQ(constant.checks.size(), 3u);
  EXPECT_EQ(outcome.right_first_time(), 2);
  EXPECT_EQ(outcome.missed(), (std::vector<TryStep>{TryStep::addend, TryStep::constant}));
  EXPECT_EQ(outcome.mistakes(), (std::vector<WrongMove>{WrongMove::not_squared}));
  EXPECT_NE(run.transcript.find("Working: 5 + (-9) = -4\nThe constant is -4.\n"),
            std::string::npos);
  EXPECT_NE(run.transcript.find("Right first time: 2 of 4 steps\n"
                                "Not right first time: the number to add and subtract; the "
                                "constant\nMistakes made: the half not squared\n"),
            std::string::npos)
      << run.transcript;
}

// Input that ends leaves the step unanswered and the run ends normally
// with the transcript so far; a last line without its line end still
// counts as typed.
TEST(TryRun, InputThatEndsLeavesTheStepUnanswered) {
  const WholeRun run = run_try_typed("1\n6\n5\n9\n-9");
  EXPECT_EQ(run.exit_status, exit_normal);
  const TryOutcome& outcome = run.tried;
  EXPECT_FALSE(outcome.finished);
  ASSERT_EQ(outcome.steps.size(), 3u);
  EXPECT_TRUE(outcome.steps[1].right);
  EXPECT_TRUE(outcome.steps[2].unanswered);
  EXPECT_TRUE(outcome.steps[2].answers.empty());
  EXPECT_TRUE(run.transcript.ends_with("\nThe constant =\n"));
}

// Endless "?" lines end the run: each step ends at its third hint.
TEST(TryRun, EndlessHintsEndTheRun) {
  std::string typed = "2\n12\n1\n";
  for (int i = 0; i < 1000; ++i) typed += "?\n";
  const WholeRun run = run_try_typed(typed);
  ASSERT_TRUE(run.tried.finished);
  for (const StepResult& step : run.tried.steps) {
    EXPECT_LE(step.answers.size(), static_cast<std::size_t>(max_answers_a_step));
    for (const StepResult& part : step.parts) {
      EXPECT_LE(part.answers.size(), static_cast<std::size_t>(max_answers_a_step));
    }
  }
  EXPECT_TRUE(run.transcript.ends_with("\nDONE\n"));
}

// The flow's core asks any subset of a problem's steps (the practice flow
// asks the last ones) and shows the other blocks worked.
TEST(TryRun, AsksOnlyTheStepsGiven) {
  HeadlessDisplay display;
  testing::ScriptedKeyboard keyboard(testing::keys_of("-17\n2(x + 3)^2 - 17\n"));
  Session session(display, keyboard);
  const TryProblem problem{*derive_exactly(2, 12, 1), true};
  const TryStep last_two[] = {TryStep::constant, TryStep::completed_form};
  TryOutcome outcome;
  EXPECT_EQ(
      session.run([&](Session& s) { outcome = s.try_flow().work_problem(problem, last_two); }).status,
      exit_normal);
  EXPECT_TRUE(outcome.finished);
  ASSERT_EQ(outcome.steps.size(), 2u);
  EXPECT_TRUE(outcome.steps[0].right_first_time && outcome.steps[1].right_first_time);
  const std::string transcript = session.transcript();
  EXPECT_EQ(transcript,
            "\nFactor out 2 from the first two terms:\n2(x\u00b2 + 6x) + 1\n"
            "\nFind the number to add & subtract:\n6 \u00f7 2 = 3     (3)\u00b2 = 9\n"
            "\nAdd and subtract 9:\n2(x\u00b2 + 6x + 9 - 9) + 1\n"
            "\nMove -9 outside the parentheses:\n2(x\u00b2 + 6x + 9) - 18 + 1\n"
            "\nSimplify:\nThe constant = -17\nRight.\n2(x\u00b2 + 6x + 9) - 17\n"
            "\nFactor the polynomial:\nf(x) = 2(x + 3)^2 - 17\nRight.\n2(x + 3)\u00b2 - 17\n");
}

}  // namespace
}  // namespace cs
