// Practice: problem after problem from a seed, the steps shown worked or
// asked as the learner's mastery of each (lessons/mastery.hpp) says.
//
// The run shows its seed first, so that it can be repeated, and, when the
// learner's progress is kept, the steps due for review. The first problem of
// a new learner is worked in full (a level opens with a worked example of
// each step it brings in); then the try flow asks the learner the steps the
// mastery gives to them and shows the others worked. A step due for review
// is asked in the first problem that has it. After each problem the
// mastery and the review schedule move on and the store keeps them (one
// write a problem), and a prompt waits: Enter goes on, "q" stops. "q" at a
// step's prompt, or the end of the input, ends the run too; so do
// idle_problems_to_end problems in a row with nothing typed at any step
// asked, and the most_practice_problems-th problem. A summary ends the run:
// the counts, then per kind of step how it went, the mistakes made, what
// went well and what to practise next (lessons/practice_summary.hpp).
//
// Each problem costs the same time and memory however many came before:
// the mastery state carries what the history is needed for, and a session
// holds at most most_practice_problems problems.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/line_editor.hpp"
#include "lessons/learner_store.hpp"
#include "lessons/problem_generator.hpp"
#include "lessons/run_record.hpp"
#include "lessons/try_flow.hpp"
#include "tutor/tutor.hpp"

namespace cs {

inline constexpr int most_practice_problems = 100;
inline constexpr int idle_problems_to_end = 3;

struct PracticeSetup {
  std::uint64_t seed = 0;
  std::string learner;            // the name the store keeps the progress under
  LearnerStore* store = nullptr;  // none: practice without memory
  std::int64_t today = 0;         // days since 1970-01-01, for the reviews
};

class PracticeFlow {
 public:
  PracticeFlow(Tutor& tutor, TryFlow& try_flow, Console& console, LineEditor& input)
      : tutor_(tutor), try_flow_(try_flow), console_(console), input_(input) {}

  // The whole practice; returns the run's record.
  RunRecord run(const PracticeSetup& setup);
  // The record of practice so far, for a run cut short by an error.
  RunRecord record() const;

 private:
  void print_line(std::string_view text);
  void print_polynomial(const ExactDerivation& e);
  // Whether the learner goes on to another problem.
  bool goes_on();
  // One problem: the steps the mastery gives the learner asked (and those
  // in `due` that it has), the others shown worked. False when the run
  // ends in it (q, or the end of the input).
  bool work_problem(const Problem& problem, LearnerProgress& progress, std::vector<StepKind>& due,
                    LearnerStore& store);
  void note(const StoreProblem& problem);

  Tutor& tutor_;
  TryFlow& try_flow_;
  Console& console_;
  LineEditor& input_;
  PracticeOutcome outcome_;
};

// How a step the try flow asked went, for the mastery: a hint before any
// answer, a wrong first answer, or right first time.
Answer answer_of(const StepResult& result);

}  // namespace cs
