// Mastery per step kind: the knowledge-tracing update, the fading it
// drives, and the level's moves, as pure functions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lessons/mastery.hpp"

namespace cs {
namespace {

// How each step of a problem went, as letters: 'w' shown worked, 'r' right
// first time, 'x' wrong first, 'h' a hint first.
std::vector<StepAnswer> problem(std::span<const StepKind> steps, const std::string& letters) {
  std::vector<StepAnswer> answers;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const char c = letters.at(i);
    answers.push_back({steps[i], c == 'w'   ? Answer::shown_worked
                                 : c == 'r' ? Answer::right_first_time
                                 : c == 'x' ? Answer::wrong_first
                                            : Answer::hint_first});
  }
  return answers;
}

// The steps asked as letters: 'a' asked, '.' shown worked.
std::string asked_letters(const MasteryState& state, std::span<const StepKind> steps) {
  std::string letters;
  for (const bool a : steps_asked(state, steps)) letters += a ? 'a' : '.';
  return letters;
}

// A learner at `level`, past its first problem, with every skill at `learned`.
MasteryState learner_at(int level, double learned, bool introduced = false) {
  MasteryState state = initial_mastery();
  state.level = level;
  state.level_opening = false;
  for (SkillState& skill : state.skills) {
    skill.learned = learned;
    skill.introduced = introduced;
  }
  return state;
}

// The steps a problem asks (the half only as a part of the addend).
const std::span<const StepKind> four = steps_of_level(1);  // addend ... completed_form
const std::span<const StepKind> five = steps_of_level(3);  // factor_out first

TEST(Mastery, UpdateFromOneAnswer) {
  struct Case {
    StepKind kind;
    double before;
    Answer answer;
    double after;
  };
  // half: P(T) 0.2, P(G) 0.2, P(S) 0.05; outside_term: 0.15, 0.15, 0.10.
  const std::vector<Case> cases = {
      {StepKind::half, 0.5, Answer::right_first_time, 0.826087 + 0.173913 * 0.2},
      {StepKind::half, 0.5, Answer::wrong_first, 0.058824 + 0.941176 * 0.2},
      {StepKind::half, 0.5, Answer::hint_first, 0.058824 + 0.941176 * 0.2},
      {StepKind::half, 0.5, Answer::shown_worked, 0.6},
      {StepKind::outside_term, 0.15, Answer::shown_worked, 0.2775},
      {StepKind::outside_term, 0.9, Answer::wrong_first, 0.514286 + 0.485714 * 0.15},
      {StepKind::outside_term, 0.9, Answer::right_first_time, 0.981818 + 0.018182 * 0.15},
      // Certainty stays certainty; nothing learned yet stays so until a lesson.
      {StepKind::constant, 1.0, Answer::wrong_first, 1.0},
      {StepKind::constant, 0.0, Answer::right_first_time, 0.15},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(learned_after(c.kind, c.before, c.answer), c.after, 1e-6)
        << step_kind_name(c.kind) << " from " << c.before << ", " << answer_name(c.answer);
  }
}

TEST(Mastery, ParametersKeepTheirPromises) {
  // Worked examples before a new learner is asked the step, then right
  // answers in a row until it is mastered (the header states these).
  struct Case {
    StepKind kind;
    int worked_until_asked;
    int right_until_mastered;
  };
  const std::vector<Case> cases = {
      {StepKind::factor_out, 3, 2}, {StepKind::half, 2, 2},     {StepKind::addend, 3, 2},
      {StepKind::outside_term, 5, 2}, {StepKind::constant, 4, 2}, {StepKind::completed_form, 3, 2},
  };
  for (const Case& c : cases) {
    const TracingParameters p = tracing_parameters(c.kind);
    // A right answer is evidence of learning, a wrong one against it.
    EXPECT_LT(p.guesses, 1 - p.slips) << step_kind_name(c.kind);
    double learned = p.learned_at_start;
    int worked = 0;
    while (learned < likely_at) learned = learned_after(c.kind, learned, Answer::shown_worked), ++worked;
    int right = 0;
    while (learned < mastered_at) learned = learned_after(c.kind, learned, Answer::right_first_time), ++right;
    EXPECT_EQ(worked, c.worked_until_asked) << step_kind_name(c.kind);
    EXPECT_EQ(right, c.right_until_mastered) << step_kind_name(c.kind);
  }
}

TEST(Mastery, StepsAsked) {
  struct Case {
    const char* what;
    MasteryState state;
    std::span<const StepKind> steps;
    std::string asked;
  };
  MasteryState fresh = initial_mastery();
  MasteryState one_likely = learner_at(1, 0.3);
  one_likely.skill(StepKind::constant).learned = likely_at;
  MasteryState just_below = learner_at(1, likely_at - 1e-9);
  MasteryState missed_twice = learner_at(2, 0.9, true);
  missed_twice.skill(StepKind::addend).show_worked_next = true;
  MasteryState opening_3 = learner_at(3, 0.9, true);
  opening_3.level_opening = true;
  MasteryState opening_3_mastered = opening_3;
  opening_3_mastered.skill(StepKind::factor_out).learned = mastered_at;
  MasteryState opening_4 = learner_at(4, 0.9, true);
  opening_4.level_opening = true;
  MasteryState back_to_1 = learner_at(1, 0.9, true);
  back_to_1.level_opening = true;
  back_to_1.skill(StepKind::addend).learned = 0.97;
  const std::vector<Case> cases = {
      {"a new learner's first problem is worked", fresh, four, "...."},
      {"unlikely steps are worked", learner_at(1, 0.3), four, "...."},
      {"a likely step is asked", one_likely, four, "..a."},
      {"likely means at least 0.6", just_below, four, "...."},
      {"a step once asked stays asked", learner_at(1, 0.2, true), four, "aaaa"},
      {"missed twice: worked once", missed_twice, four, ".aaa"},
      {"a level opens with what it brings in", opening_3, five, ".aaaa"},
      {"unless that is mastered already", opening_3_mastered, five, "aaaaa"},
      {"a level that brings in nothing", opening_4, five, "aaaaa"},
      {"back at the lowest level: its steps not mastered", back_to_1, four, "a..."},
  };
  for (const Case& c : cases) EXPECT_EQ(asked_letters(c.state, c.steps), c.asked) << c.what;
}

TEST(Mastery, MissedTwiceIsShownWorkedOnceThenAskedAgain) {
  // Each row: a problem at level 1 (four steps) and the letters of the
  // steps asked in the problem after it.
  struct Row {
    std::string answers;
    std::string asked_next;
  };
  const std::vector<Row> rows = {
      {"rrxr", "aaaa"},  // one miss: asked again
      {"rrxr", "aa.a"},  // two in a row: shown worked
      {"rrwr", "aaaa"},  // then asked again
      {"rrhr", "aaaa"},  // a hint is a miss
      {"rrrr", "aaaa"},  // a right answer in between starts the count again
      {"rrxr", "aaaa"},
      {"rrhr", "aa.a"},
  };
  MasteryState state = learner_at(1, 0.9, true);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    state = mastery_after(state, problem(four, rows[i].answers));
    EXPECT_EQ(asked_letters(state, four), rows[i].asked_next) << "after problem " << i + 1;
  }
}

TEST(Mastery, LevelMoves) {
  struct Case {
    const char* what;
    int level;
    double learned;  // every skill's P(L) before the problems
    std::vector<std::string> problems;
    int level_after;
    bool opening_after;
  };
  const std::vector<Case> cases = {
      {"one poor problem is not enough", 2, 0.9, {"xxxr", "rrrr", "xxxr"}, 2, false},
      {"two poor problems in a row go down", 2, 0.9, {"xxxr", "hxxr"}, 1, true},
      {"exactly half right is not poor", 2, 0.9, {"xxrr", "xxrr"}, 2, false},
      {"a problem with nothing asked counts for neither", 2, 0.9, {"xxxr", "wwww", "xxxr"}, 1, true},
      {"the lowest level opens again", 1, 0.9, {"xxxx", "xxxx"}, 1, true},
      {"every step mastered and right: up", 2, 0.99, {"rrrr"}, 3, true},
      {"not while a step of the level is not mastered", 2, 0.5, {"rrrr"}, 2, false},
      {"not after a problem with a step shown worked", 2, 0.99, {"rrwr"}, 2, false},
      {"not past the highest level", 6, 0.99, {"rrrrr"}, 6, false},
  };
  for (const Case& c : cases) {
    MasteryState state = learner_at(c.level, c.learned, true);
    for (const std::string& letters : c.problems) {
      state = mastery_after(state, problem(steps_of_level(state.level), letters));
    }
    EXPECT_EQ(state.level, c.level_after) << c.what;
    EXPECT_EQ(state.level_opening, c.opening_after) << c.what;
    EXPECT_TRUE(is_valid(state)) << c.what;
  }
}

TEST(Mastery, LevelsAndTheirSteps) {
  for (int level = 1; level <= 6; ++level) {
    const bool factors = level >= 3;
    EXPECT_EQ(steps_of_level(level).size(), factors ? 5u : 4u) << level;
    // The half is asked only as a part of the addend: no level waits on it.
    for (const StepKind kind : steps_of_level(level)) EXPECT_NE(kind, StepKind::half) << level;
    const auto brought = steps_brought_in(level);
    const std::size_t expected = level == 1 ? 4 : level == 3 ? 1 : 0;
    EXPECT_EQ(brought.size(), expected) << level;
  }
  EXPECT_EQ(steps_brought_in(3).front(), StepKind::factor_out);
}

TEST(Mastery, NamesAndTheTryFlowsSteps) {
  const std::vector<std::pair<TryStep, StepKind>> mapping = {
      {TryStep::b_over_a, StepKind::factor_out},     {TryStep::half, StepKind::half},
      {TryStep::addend, StepKind::addend},           {TryStep::outside_term, StepKind::outside_term},
      {TryStep::constant, StepKind::constant},       {TryStep::completed_form, StepKind::completed_form},
      {TryStep::square, StepKind::addend},
  };
  for (const auto& [step, kind] : mapping) EXPECT_EQ(step_kind_of(step), kind) << step_name(step);
  for (const StepKind kind : all_step_kinds) EXPECT_EQ(step_kind_named(step_kind_name(kind)), kind);
  for (const Answer answer : {Answer::shown_worked, Answer::right_first_time, Answer::wrong_first,
                              Answer::hint_first}) {
    EXPECT_EQ(answer_named(answer_name(answer)), answer);
  }
  EXPECT_EQ(step_kind_named("inside_square"), std::nullopt);
  EXPECT_EQ(answer_named(""), std::nullopt);
}

TEST(Mastery, ValidStates) {
  EXPECT_TRUE(is_valid(initial_mastery()));
  const auto with = [](auto change) {
    MasteryState state = initial_mastery();
    change(state);
    return is_valid(state);
  };
  EXPECT_FALSE(with([](MasteryState& s) { s.skill(StepKind::half).learned = 1.5; }));
  EXPECT_FALSE(with([](MasteryState& s) { s.skill(StepKind::half).learned = std::nan(""); }));
  EXPECT_FALSE(with([](MasteryState& s) { s.skill(StepKind::addend).misses_in_a_row = 2; }));
  EXPECT_FALSE(with([](MasteryState& s) { s.level = 7; }));
  EXPECT_FALSE(with([](MasteryState& s) { s.level = 0; }));
  EXPECT_FALSE(with([](MasteryState& s) { s.poor_problems_in_a_row = -1; }));
}

}  // namespace
}  // namespace cs
