// What one run did, as a value: how it ended, the values, the exact view,
// what the learner did in the try flow or in practice, and the transcript.
// A run returns it to the session, and what is made of a run afterwards
// (the result for scripts, the page's panels) is
// made from it, never from the flows' state or from the screen's text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact/rational.hpp"
#include "lessons/learner_store.hpp"
#include "lessons/mastery.hpp"
#include "lessons/problem_generator.hpp"
#include "lessons/step_checker.hpp"
#include "runtime/program_end.hpp"
#include "runtime/text.hpp"
#include "tutor/try_steps.hpp"
#include "tutor/tutor.hpp"

namespace cs {

// One step the try flow asked. A step takes at most
// max_answers_a_step answers: the third wrong answer, or the third hint,
// shows the working and the value and the flow goes on.
inline constexpr int max_answers_a_step = 5;
struct StepResult {
  TryStep step = TryStep::half;
  Rational value;                 // a number step's right value
  Text value_text;                // the right value as shown: "-5/3", "2(x + 3)\xFD - 17"
  std::vector<Text> answers;      // each line typed, "?" included
  std::vector<StepCheck> checks;  // the verdict of each
  // The parts the step broke into after a miss or a hint (the half and
  // the square of addend), each asked in turn; empty when it did not.
  std::vector<StepResult> parts;
  int hints_used = 0;
  bool right = false;             // ended with a right answer
  bool right_first_time = false;  // the first answer right, no hint asked
  bool shown = false;             // the value shown after three wrong answers or hints
  bool unanswered = false;        // the input ran out at this step
  bool quit = false;              // "q" was typed, where it ends the run (also unanswered)
  // The named mistakes made at the step, its parts included, each once.
  std::vector<WrongMove> mistakes() const;
};

// How a step ended, for scripts: "right", "shown" or "unanswered".
std::string_view ended_name(const StepResult& step);

// The steps of one problem the try flow worked.
struct TryOutcome {
  std::vector<StepResult> steps;  // the steps asked, in order
  bool finished = false;          // false when the input ran out
  int right_first_time() const;
  // The steps not right first time, in order.
  std::vector<TryStep> missed() const;
  // The named mistakes made, parts included, each once, in the order first made.
  std::vector<WrongMove> mistakes() const;
};

// The counts practice ends with.
struct PracticeSummary {
  int problems_done = 0;  // problems gone through to their completed form
  int steps_asked = 0;    // steps the learner answered
  int steps_right_first_time = 0;
  int level_reached = lowest_level;  // the level of the next problem
};

// One problem of practice: the problem, the steps shown worked, what the
// learner did at the steps asked, how each step went and the learner's
// progress after it. The last problem of a run may be unfinished
// (`tried.finished` false, `steps` empty: "q" or the end of the input at one
// of its steps); its progress is then the one before it.
struct PracticeProblemResult {
  Problem problem;
  std::vector<TryStep> shown;     // the steps shown worked, in order
  TryOutcome tried;               // the steps asked
  std::vector<StepAnswer> steps;  // every step, in order, for the mastery
  LearnerProgress after;          // mastery and reviews after it
};

// Why practice ended.
enum class PracticeEnd : std::uint8_t {
  stopped,       // "q" between problems or at a step
  input_ended,   // the end of the input
  idle,          // nothing typed at any step of idle_problems_to_end problems in a row
  session_full,  // most_practice_problems done
};

struct PracticeOutcome {
  std::uint64_t seed = 0;
  std::string learner;     // the name the progress is kept under
  bool remembers = false;  // whether the store kept the progress to the end
  std::int64_t today = 0;  // days since 1970-01-01
  LearnerProgress start;   // as the session found it
  std::vector<StepKind> due_at_start;
  // The first line the store gave about keeping nothing, if any.
  StoreProblem store_problem;
  PracticeEnd end = PracticeEnd::stopped;
  std::vector<PracticeProblemResult> problems;  // every problem shown, in order
};

// The counts of the outcome's problems: those finished, the steps answered
// and right first time in all of them, and the level the last finished one
// left (the level at the start when none was).
PracticeSummary summary_of(const PracticeOutcome& outcome);

// The outcome, the values and the exact view are the tutor's part. `tried`
// is set for a run of the try flow, `practice` for practice. `transcript`
// is the run's rows as UTF-8, each ended by '\n' (the session's, once the
// run is over).
struct RunRecord : TutorRecord {
  int status = exit_normal;
  std::optional<TryOutcome> tried;
  std::optional<PracticeOutcome> practice;
  std::string transcript;
};

// A record with the tutor's part given, the rest still to fill in.
RunRecord record_of(TutorRecord tutor);

// Whether the exact view belongs to a run that ended so: "DONE", the
// overflow refusal and a try run's step left unanswered. The record of such
// a run holds it when the try flow worked it out or the run was asked to
// keep it (TutorOptions::exact_view_in_record).
constexpr bool has_exact_view(RunOutcome outcome) {
  return outcome == RunOutcome::done || outcome == RunOutcome::refused_overflow ||
         outcome == RunOutcome::unanswered;
}

}  // namespace cs
