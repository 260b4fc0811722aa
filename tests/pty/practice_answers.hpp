// The answer lines a learner types in a practice from a seed, as a new
// learner whose answers follow a policy: what practice will ask is worked
// out with the same mastery and problems as the program's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "exact/exact_derivation.hpp"
#include "lessons/mastery.hpp"
#include "lessons/problem_generator.hpp"
#include "lessons/step_checker.hpp"
#include "tutor/try_steps.hpp"

namespace cs::pty {

// Whether the learner answers step `kind` of problem `index` (from 0) right.
using Policy = std::function<bool(int index, StepKind kind)>;

// The answer typed for a step: its value, or the completed square with
// "^2" for the square.
inline std::string typed_value(const ExactDerivation& e, TryStep step) {
  if (asks_a_number(step)) return rational_text(value_of(e, step));
  std::string text = step_value_text(e, step);
  for (std::size_t at = text.find('\xFD'); at != std::string::npos; at = text.find('\xFD', at)) {
    text.replace(at, 1, "^2");
  }
  return text;
}

// The lines such a learner types for `problems` problems from `seed`, as a
// new learner: a right answer once, or a wrong one until the value is
// shown (three times; the number to add and subtract, missed once, breaks
// into the half and its square, each missed three times), and Enter
// between problems; `last` after the last one.
inline std::string practice_answers(std::uint64_t seed, int problems, const Policy& right,
                                    std::string_view last = "\n") {
  ProblemStream stream(seed);
  MasteryState mastery = initial_mastery();
  std::string lines;
  for (int n = 0; n < problems; ++n) {
    const Problem p = stream.next(mastery.level);
    const ExactDerivation e = derive_exactly(p.a, p.b, p.c).value();
    const std::vector<TryStep> steps = steps_of(e);
    std::vector<StepKind> kinds;
    for (const TryStep step : steps) kinds.push_back(step_kind_of(step));
    const std::vector<bool> asked = steps_asked(mastery, kinds);
    std::vector<StepAnswer> answers;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      Answer answer = Answer::shown_worked;
      if (asked[i]) {
        if (right(n, kinds[i])) {
          lines += typed_value(e, steps[i]) + "\n";
          answer = Answer::right_first_time;
        } else {
          const int misses = steps[i] == TryStep::addend ? 7 : 3;
          const std::string wrong = asks_a_number(steps[i])
                                        ? rational_text(value_of(e, steps[i]) + 1000)
                                        : std::string("1000");
          for (int k = 0; k < misses; ++k) lines += wrong + "\n";
          answer = Answer::wrong_first;
        }
      }
      answers.push_back({kinds[i], answer});
    }
    mastery = mastery_after(mastery, answers);
    lines += n + 1 < problems ? std::string_view("\n") : last;
  }
  return lines;
}

}  // namespace cs::pty
