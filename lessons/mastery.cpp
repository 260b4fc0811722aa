/*
 * Turns how the steps of a problem went into the learner's next state, and that state into which
 * steps to ask. initial_mastery gives the starting state; before a problem steps_asked reads it,
 * and afterwards mastery_after folds the answers in, skill by skill through learned_after, and
 * then lets update_level move the level from the updated skills. Nothing is kept here between
 * calls: the state travels with the caller. The name and parameter tables are indexed by the
 * enums' numeric values, so their order must match the enums.
 */
#include "lessons/mastery.hpp"

#include <algorithm>
#include <cmath>

#include "lessons/problem_generator.hpp"

namespace cs {
namespace {

constexpr std::array<std::string_view, step_kind_count> step_kind_names = {
    "factor_out", "half", "addend", "outside_term", "constant", "completed_form"};

constexpr std::array<std::string_view, 4> answer_names = {"shown_worked", "right_first_time",
                                                          "wrong_first", "hint_first"};

// In step-kind order; the header says why each value is what it is.
constexpr std::array<TracingParameters, step_kind_count> parameters = {{
    //  P(L0)  P(T)  P(G)  P(S)
    {0.25, 0.20, 0.20, 0.10},  // factor_out
    {0.40, 0.20, 0.20, 0.05},  // half
    {0.30, 0.20, 0.15, 0.10},  // addend
    {0.15, 0.15, 0.15, 0.10},  // outside_term
    {0.25, 0.15, 0.15, 0.15},  // constant
    {0.25, 0.20, 0.25, 0.10},  // completed_form
}};

// The kinds a problem asks, in order: the half is asked only as a part of
// the number to add and subtract, when the learner misses that or asks
// for a hint, so no level waits on its mastery. a = 1 on the two lowest
// levels, so nothing is factored out there.
constexpr int first_level_factoring_out = 3;
constexpr std::array<StepKind, 5> steps_with_factoring = {
    StepKind::factor_out, StepKind::addend, StepKind::outside_term, StepKind::constant,
    StepKind::completed_form};
constexpr std::array<StepKind, 4> steps_without_factoring = {
    StepKind::addend, StepKind::outside_term, StepKind::constant, StepKind::completed_form};
constexpr std::array<StepKind, 1> factoring_step = {StepKind::factor_out};

bool asked(Answer answer) { return answer != Answer::shown_worked; }

bool contains(std::span<const StepKind> steps, StepKind kind) {
  return std::find(steps.begin(), steps.end(), kind) != steps.end();
}

void update_level(MasteryState& state, std::span<const StepAnswer> problem) {
  const auto asked_count = std::count_if(problem.begin(), problem.end(),
                                         [](const StepAnswer& s) { return asked(s.answer); });
  const auto right_count = std::count_if(problem.begin(), problem.end(), [](const StepAnswer& s) {
    return s.answer == Answer::right_first_time;
  });
  // Cleared before the early return, so an opening problem shown wholly worked still uses up the
  // opening.
  state.level_opening = false;
  if (asked_count == 0) return;
  // Exactly half right is not poor: 2 of 4 gives 4 < 4, false, while 2 of 5 gives 4 < 5, true.
  if (2 * right_count < asked_count) {
    if (++state.poor_problems_in_a_row < 2) return;
    state.poor_problems_in_a_row = 0;
    // At the lowest level the maximum keeps the level where it is, yet the opening below is still
    // set, so its unmastered steps are shown worked again.
    state.level = std::max(state.level - 1, lowest_level);
    state.level_opening = true;
    return;
  }
  state.poor_problems_in_a_row = 0;
  // Compared with the whole problem, not with asked_count, so one step shown worked is enough to
  // hold the level back.
  const bool all_right = right_count == static_cast<std::ptrdiff_t>(problem.size());
  const auto level_steps = steps_of_level(state.level);
  const bool level_mastered = std::all_of(level_steps.begin(), level_steps.end(), [&](StepKind k) {
    return is_mastered(state.skill(k));
  });
  if (all_right && level_mastered && state.level < highest_level) {
    ++state.level;
    state.level_opening = true;
  }
}

}  // namespace

StepKind step_kind_of(TryStep step) {
  switch (step) {
    case TryStep::b_over_a: return StepKind::factor_out;
    case TryStep::half: return StepKind::half;
    case TryStep::addend:
    // Squaring shares the addend's skill, so answers to either step move the same P(L).
    case TryStep::square: return StepKind::addend;
    case TryStep::outside_term: return StepKind::outside_term;
    case TryStep::constant: return StepKind::constant;
    case TryStep::completed_form: return StepKind::completed_form;
  }
  return StepKind::completed_form;
}

std::string_view step_kind_name(StepKind kind) {
  return step_kind_names[static_cast<std::size_t>(kind)];
}

std::optional<StepKind> step_kind_named(std::string_view name) {
  for (const StepKind kind : all_step_kinds) {
    if (step_kind_name(kind) == name) return kind;
  }
  return std::nullopt;
}

std::string_view answer_name(Answer answer) {
  return answer_names[static_cast<std::size_t>(answer)];
}

std::optional<Answer> answer_named(std::string_view name) {
  for (std::size_t i = 0; i < answer_names.size(); ++i) {
    if (answer_names[i] == name) return static_cast<Answer>(i);
  }
  return std::nullopt;
}

TracingParameters tracing_parameters(StepKind kind) {
  return parameters[static_cast<std::size_t>(kind)];
}

// Example for half at 0.616: a right answer gives 0.5852 / (0.5852 + 0.0768) = 0.884, then 0.884 +
// 0.116 * 0.2 = 0.907; a wrong one gives 0.0308 / (0.0308 + 0.3072) = 0.091, then 0.273. A step
// shown worked skips the division and takes the last line alone. No divisor is zero for a P(L)
// from 0 to 1, because each guess and slip value in the table lies strictly between 0 and 1.
double learned_after(StepKind kind, double learned, Answer answer) {
  const TracingParameters p = tracing_parameters(kind);
  double given = learned;
  if (answer == Answer::right_first_time) {
    const double known = learned * (1 - p.slips);
    given = known / (known + (1 - learned) * p.guesses);
  } else if (asked(answer)) {
    const double known = learned * p.slips;
    given = known / (known + (1 - learned) * (1 - p.guesses));
  }
  return given + (1 - given) * p.learns;
}

MasteryState initial_mastery() {
  MasteryState state;
  for (const StepKind kind : all_step_kinds) {
    state.skill(kind).learned = tracing_parameters(kind).learned_at_start;
  }
  return state;
}

bool is_mastered(const SkillState& skill) { return skill.learned >= mastered_at; }
bool is_likely(const SkillState& skill) { return skill.learned >= likely_at; }

bool is_valid(const MasteryState& state) {
  const bool skills_valid = std::all_of(state.skills.begin(), state.skills.end(), [](const SkillState& s) {
    // A miss count of 2 is refused because mastery_after turns the second miss into
    // show_worked_next and resets the count.
    return std::isfinite(s.learned) && s.learned >= 0 && s.learned <= 1 && s.misses_in_a_row >= 0 &&
           s.misses_in_a_row < 2;
  });
  return skills_valid && state.level >= lowest_level && state.level <= highest_level &&
         state.poor_problems_in_a_row >= 0 && state.poor_problems_in_a_row < 2;
}

std::span<const StepKind> steps_of_level(int level) {
  if (level >= first_level_factoring_out) return steps_with_factoring;
  return steps_without_factoring;
}

std::span<const StepKind> steps_brought_in(int level) {
  if (level <= lowest_level) return steps_of_level(level);
  if (level == first_level_factoring_out) return factoring_step;
  // Other levels add no kind of step, so opening one of them, level 2 for instance, forces no
  // worked example.
  return {};
}

// The result runs parallel to `steps`. Once introduced, a step goes on being asked even if its
// P(L) falls below likely_at; only an opening example or show_worked_next holds it back here.
std::vector<bool> steps_asked(const MasteryState& state, std::span<const StepKind> steps) {
  const auto new_steps = steps_brought_in(state.level);
  std::vector<bool> result;
  result.reserve(steps.size());
  for (const StepKind kind : steps) {
    const SkillState& skill = state.skill(kind);
    const bool opening_example = state.level_opening && contains(new_steps, kind) && !is_mastered(skill);
    result.push_back(!opening_example && !skill.show_worked_next &&
                     (skill.introduced || is_likely(skill)));
  }
  return result;
}

MasteryState mastery_after(MasteryState state, std::span<const StepAnswer> problem) {
  for (const StepAnswer& step : problem) {
    SkillState& skill = state.skill(step.step);
    skill.learned = learned_after(step.step, skill.learned, step.answer);
    if (!asked(step.answer)) {
      // The flag lasts until the step has really been shown worked; being asked in between, as a
      // due review can cause, does not clear it. The miss count is left alone.
      skill.show_worked_next = false;
      continue;
    }
    skill.introduced = true;
    if (step.answer == Answer::right_first_time) {
      skill.misses_in_a_row = 0;
    } else if (++skill.misses_in_a_row == 2) {
      skill.misses_in_a_row = 0;
      skill.show_worked_next = true;
    }
  }
  // Has to follow the loop: whether the level is mastered is judged on the P(L) values this
  // problem has just produced.
  update_level(state, problem);
  return state;
}

}  // namespace cs
