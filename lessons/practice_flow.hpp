// Practice: problem after problem from a seed, the worked steps fading.
//
// The run shows its seed first, so that it can be repeated. Problem 1 is
// worked in full, in exact fractions; from problem 2 on the try flow asks
// the learner the steps the fading (lessons/fading.hpp) gives to them, and
// shows the others worked. After each problem a prompt waits: Enter goes
// on, "q" stops. "q" at a step's prompt, or the end of the input, ends the
// run too, with a summary: the problems done, the steps right first time,
// the level reached and the seed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/console.hpp"
#include "console/line_editor.hpp"
#include "lessons/fading.hpp"
#include "lessons/problem_generator.hpp"
#include "lessons/run_record.hpp"
#include "lessons/try_flow.hpp"
#include "tutor/tutor.hpp"

namespace cs {

class PracticeFlow {
 public:
  PracticeFlow(Tutor& tutor, TryFlow& try_flow, Console& console, LineEditor& input)
      : tutor_(tutor), try_flow_(try_flow), console_(console), input_(input) {}

  // The whole practice from `seed`; returns the run's record.
  RunRecord run(std::uint64_t seed);
  // The record of practice so far, for a run cut short by an error.
  RunRecord record() const;

  // A problem worked in full in exact fractions: the polynomial, every
  // block of the derivation and the completed form. Problem 1 of practice,
  // and the exact derivation of a worksheet's answer key.
  void show_worked(const Problem& problem);

 private:
  void print_line(std::string_view text);
  void print_polynomial(const ExactDerivation& e);
  // Whether the learner goes on to another problem.
  bool goes_on();
  // A problem after the first: the learner's steps asked, the others shown
  // worked. None when the run ends in it (q, or the end of the input).
  std::optional<ProblemRecord> work_faded(const Problem& problem,
                                          const std::vector<ProblemRecord>& history);

  Tutor& tutor_;
  TryFlow& try_flow_;
  Console& console_;
  LineEditor& input_;
  PracticeOutcome outcome_;
};

// The polynomial as given, in exact terms, as one text:
// "f(x) = (3/4)x² - 3x + 1" (code page 437), the line print_polynomial prints.
Text polynomial_text(const ExactDerivation& e);

}  // namespace cs
