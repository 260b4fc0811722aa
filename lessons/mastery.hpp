// A learner's mastery of each kind of step, by Bayesian knowledge tracing,
// and the fading and the level of practice that follow from it.
//
// Knowledge tracing: each kind of step is a skill the learner has either
// learned or not; the tutor holds P(L), the probability that it is learned,
// and updates it from each answer by Bayes' rule, then adds the chance of
// learning it at this opportunity:
//   right first time  P(L | right) = P(L)(1 - S) / (P(L)(1 - S) + (1 - P(L))G)
//   wrong, or a hint  P(L | wrong) = P(L)S / (P(L)S + (1 - P(L))(1 - G))
//   then              P(L) <- P(L | answer) + (1 - P(L | answer))T
// A hint asked before any answer counts as a wrong answer: the learner did
// not know how to go on. Only the first answer to a step counts; what comes
// after a wrong answer or a hint is the tutor's teaching. A step shown
// worked is a lesson without evidence: only the learning, P(T), applies.
//
// A step is mastered at P(L) >= 0.95 and likely learned at P(L) >= 0.6 (more
// likely learned than not, with a margin, so that a single lucky answer
// after a worked example does not make a step the learner's).
//
// The parameters (tracing_parameters) are set by what a learner who comes
// to completing the square brings to each step: halving and squaring are
// arithmetic already known (a higher P(L0)); the move outside, -a times the
// square, is the new idea (the lowest P(L0), learned most slowly); the
// constant is fraction arithmetic, where a learner who knows the step still
// slips most; and the sign inside the completed square is a choice between
// two, so it is guessed most often. With these values a new learner is first
// asked half after two worked examples and the move outside after five, and
// a step once asked is mastered after two right answers in a row.
//
// Fading, per step of the next problem:
//   - the first problem of a level shows worked each kind of step the level
//     brings in (steps_brought_in) that is not yet mastered;
//   - a step missed twice in a row (two problems running, not right first
//     time) is shown worked in the next problem that has it, then asked again;
//   - otherwise a step is asked once it has been likely learned (from then on
//     it stays the learner's, a miss or two notwithstanding), and shown worked
//     until then.
//
// Levels: a level goes down one after two problems in a row in which under
// half the steps asked were right first time (a problem with no step asked
// counts for neither; at the lowest level it opens that level again, with
// its worked examples), and up one only after a problem with every step asked
// and right first time, once every kind of step of the level is mastered.
//
// Knowledge tracing has no forgetting: after many right answers P(L) is so
// near 1 that a few wrong ones move it little. What answers a learner who
// falls back at once is the rule of two misses and the level's way down.
//
// The state is a fixed size whatever the history: each problem costs the
// same memory and time however many came before.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tutor/try_steps.hpp"

namespace cs {

// The kinds of step a learner carries out, one skill each.
enum class StepKind : std::uint8_t {
  factor_out,      // b ÷ a, when a is factored out
  half,            // half of it: asked only as a part of the addend
  addend,          // the number to add and subtract (its square)
  outside_term,    // -a times the square, moved outside
  constant,        // the constant after simplifying
  completed_form,  // the completed square the learner writes
};
inline constexpr std::size_t step_kind_count = 6;
inline constexpr std::array<StepKind, step_kind_count> all_step_kinds = {
    StepKind::factor_out,   StepKind::half,     StepKind::addend,
    StepKind::outside_term, StepKind::constant, StepKind::completed_form};

// The kind of each step of the try flow.
StepKind step_kind_of(TryStep step);
// Names that stay the same across versions (the learners' store keeps them):
// "factor_out", "half", "addend", "outside_term", "constant", "completed_form".
std::string_view step_kind_name(StepKind kind);
std::optional<StepKind> step_kind_named(std::string_view name);

struct TracingParameters {
  double learned_at_start;  // P(L0): learned before the first problem
  double learns;            // P(T): learned at one opportunity, asked or shown
  double guesses;           // P(G): right first time without having learned it
  double slips;             // P(S): wrong first time having learned it
};
TracingParameters tracing_parameters(StepKind kind);

inline constexpr double mastered_at = 0.95;
inline constexpr double likely_at = 0.6;

// How one step of a problem went.
enum class Answer : std::uint8_t {
  shown_worked,      // the tutor worked it; not asked
  right_first_time,  // asked; the first answer was right
  wrong_first,       // asked; the first answer was wrong
  hint_first,        // asked; a hint was asked before any answer
};
// "shown_worked", "right_first_time", "wrong_first", "hint_first".
std::string_view answer_name(Answer answer);
std::optional<Answer> answer_named(std::string_view name);

struct StepAnswer {
  StepKind step;
  Answer answer;
};

// P(L) after one answer to a step of `kind`.
double learned_after(StepKind kind, double learned, Answer answer);

struct SkillState {
  double learned = 0;            // P(L)
  bool introduced = false;       // asked at least once
  int misses_in_a_row = 0;       // 0 or 1: a second miss turns into show_worked_next
  bool show_worked_next = false; // missed twice running: shown worked next time
};

struct MasteryState {
  std::array<SkillState, step_kind_count> skills{};
  int level = 1;
  // The next problem is the first of its level.
  bool level_opening = true;
  // Problems in a row with under half the steps asked right first time: 0 or 1.
  int poor_problems_in_a_row = 0;

  const SkillState& skill(StepKind kind) const { return skills[static_cast<std::size_t>(kind)]; }
  SkillState& skill(StepKind kind) { return skills[static_cast<std::size_t>(kind)]; }
};

// A learner before any problem: every skill at its P(L0), at the lowest level.
MasteryState initial_mastery();

bool is_mastered(const SkillState& skill);
bool is_likely(const SkillState& skill);

// Whether a state could have come from initial_mastery and answers: each
// P(L) a number from 0 to 1, the counts and the level in their ranges.
bool is_valid(const MasteryState& state);

// The kinds of step in every problem of `level`, in the order they are asked.
std::span<const StepKind> steps_of_level(int level);
// The kinds of step `level` has that the level below it has not (all of
// them at the lowest level).
std::span<const StepKind> steps_brought_in(int level);

// Which steps of the next problem (at state.level, steps first to last) the
// learner is asked: true asked, false shown worked.
std::vector<bool> steps_asked(const MasteryState& state, std::span<const StepKind> steps);

// The state after a problem at state.level, from how each of its steps went.
MasteryState mastery_after(MasteryState state, std::span<const StepAnswer> problem);

}  // namespace cs
