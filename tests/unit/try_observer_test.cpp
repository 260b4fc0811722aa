// The try flow's watcher: the events it hears from a try run and from
// practice, in order and as they happen, and the screen it leaves exactly
// as a run with no watcher leaves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session.hpp"
#include "console/headless_display.hpp"
#include "lessons/try_observer.hpp"
#include "unit/support/whole_run.hpp"

namespace cs {
namespace {

using testing::keys_of;
using testing::ScriptedKeyboard;

// Each event as one word: "problem", "asked half 1" (the step and the
// answers judged at it so far), "block find_number: addend=shown".
class Recorder final : public TryObserver {
 public:
  explicit Recorder(const ScriptedKeyboard& keys) : keys_(keys) {}
  void problem_begun(const ExactDerivation&, bool) override { events.push_back("problem"); }
  void step_asked(const StepResult& so_far) override {
    events.push_back("asked " + std::string(step_name(so_far.step)) + " " +
                     std::to_string(so_far.checks.size()));
    // Asked before the prompt waits: every key typed so far is answered.
    EXPECT_EQ(so_far.answers.size(), so_far.checks.size());
    at_keys.push_back(keys_.keys_played());
  }
  void block_done(const ExactDerivation&, bool exact_lines, DerivationBlock block,
                  std::span<const StepResult> judged) override {
    std::string e = "block " + std::to_string(static_cast<int>(block)) + ":";
    for (const StepResult& s : judged) e += " " + std::string(step_name(s.step)) + "=" + std::string(ended_name(s));
    events.push_back(e);
    EXPECT_TRUE(exact_lines);
  }
  std::vector<std::string> events;
  std::vector<std::size_t> at_keys;

 private:
  const ScriptedKeyboard& keys_;
};

struct Watched {
  std::string transcript;
  std::vector<std::string> events;
  std::vector<std::size_t> at_keys;
};

template <class Run>
Watched run_with(std::string_view typed, bool watched, Run&& run) {
  HeadlessDisplay display(80);
  ScriptedKeyboard keyboard(keys_of(typed));
  Session session(display, keyboard);
  Recorder recorder(keyboard);
  if (watched) session.try_flow().watch(&recorder);
  const RunRecord record = run(session);
  return {record.transcript, recorder.events, recorder.at_keys};
}

const auto run_try = [](Session& s) { return s.run_try(); };
const auto run_practice = [](Session& s) { return s.run_practice(7); };

TEST(TryObserver, LeavesTheScreenAsItIs) {
  for (const char* typed : {"3\n-5\n2\n-5/3\n25/36\n-25/12\n-1/12\n3(x-5/6)^2-1/12\n", "1\n6\n5\n3\n?\n3\n9\n\n"}) {
    EXPECT_EQ(run_with(typed, true, run_try).transcript, run_with(typed, false, run_try).transcript) << typed;
  }
  const char* practice = "9\n-9\n\n\nq\n";
  EXPECT_EQ(run_with(practice, true, run_practice).transcript, run_with(practice, false, run_practice).transcript);
}

// Blocks: 0 factor out, 1 find the number, 2 add and subtract, 3 move
// outside, 4 simplify, 5 factor the polynomial.
TEST(TryObserver, HearsEachPromptAndEachBlockAsTheyCome) {
  struct Case {
    const char* typed;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      // Every step right first time, a = 1 (no block that factors out).
      {"1\n6\n5\n9\n-9\n-4\n(x + 3)^2 - 4\n",
       {"problem", "asked addend 0", "block 1: addend=right", "block 2:", "asked outside_term 0",
        "block 3: outside_term=right", "asked constant 0", "block 4: constant=right",
        "asked completed_form 0", "block 5: completed_form=right"}},
      // The addend missed and broken into its parts, the half after a
      // hint; the completed square wrong twice, then right.
      {"1\n6\n5\n3\n?\n3\n9\n-9\n-4\n(x+3)^2\nx^2+6x+5\n(x + 3)^2 - 4\n",
       {"problem", "asked addend 0", "asked half 0", "asked half 1", "asked square 0",
        "block 1: addend=right", "block 2:", "asked outside_term 0", "block 3: outside_term=right",
        "asked constant 0", "block 4: constant=right", "asked completed_form 0", "asked completed_form 1",
        "asked completed_form 2", "block 5: completed_form=right"}},
      // The input ends at the constant: no block after it.
      {"1\n6\n5\n9\n-9\n",
       {"problem", "asked addend 0", "block 1: addend=right", "block 2:", "asked outside_term 0",
        "block 3: outside_term=right", "asked constant 0"}},
      // Refused (b = 0): no problem worked.
      {"1\n0\n5\n", {}},
  };
  for (const Case& c : cases) {
    const Watched w = run_with(c.typed, true, run_try);
    EXPECT_EQ(w.events, c.events) << c.typed;
  }
  // Each prompt is heard before its answer's keys are read: after the
  // three coefficients (6 keys), then after each answer.
  EXPECT_EQ(run_with(cases[0].typed, true, run_try).at_keys, (std::vector<std::size_t>{6, 8, 11, 14}));
}

TEST(TryObserver, HearsEveryProblemOfPractice) {
  // A new learner's first problems are worked examples: each problem's
  // blocks with nothing asked, an Enter between problems, "q" to stop.
  const Watched w = run_with("\n\nq\n", true, run_practice);
  const std::vector<std::string> worked = {"problem", "block 1:", "block 2:", "block 3:", "block 4:", "block 5:"};
  std::vector<std::string> three;
  for (int i = 0; i < 3; ++i) three.insert(three.end(), worked.begin(), worked.end());
  EXPECT_EQ(w.events, three);
  // Then the steps the mastery gives the learner are asked: a wrong
  // number breaks the first into its parts, and "q" at the half stops.
  const Watched asked = run_with("\n\n\n9\nq\n", true, run_practice);
  std::vector<std::string> fourth = three;
  fourth.insert(fourth.end(), {"problem", "asked addend 0", "asked half 0"});
  EXPECT_EQ(asked.events, fourth);
}

}  // namespace
}  // namespace cs
