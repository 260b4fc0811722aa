// The tutor: one pass from the title to "DONE".
#pragma once

#include <string_view>

#include "console/line_editor.hpp"
#include "console/console.hpp"
#include "runtime/guarded_store.hpp"
#include "runtime/text.hpp"

namespace cs {

// What the run asks for beside the usual transcript.
struct TutorOptions {
  // The exact view after the transcript ("Exactly:"): with "DONE" and with
  // the overflow refusal.
  bool exact_view = false;
};

// How the run ended: "DONE" or one of the refusals.
enum class RunOutcome { unfinished, done, refused_b_zero, refused_a_zero, refused_overflow };

// The values of one run. All are 0 or empty when the run starts.
struct TutorValues {
  double a = 0, b = 0, c = 0;
  double addend = 0, moved_term = 0;
  Text a_text, b_text, c_text;
  Text a_line, b_line, c_line;  // the three lines as typed
};

class Tutor {
 public:
  Tutor(Console& console, LineEditor& input, GuardedStore& store, TutorOptions options = {})
      : console_(console), input_(input), store_(store), options_(options) {}

  // The whole run. Never returns: it ends in `end_program`.
  [[noreturn]] void run_tutor();

  // The stages of the run, in order.
  void start_program();
  void enter_coefficients();
  void echo_polynomial();
  void print_derivation();
  // The exact view of the coefficients as entered, when asked for.
  void print_exact_view();

  const TutorValues& values() const { return values_; }
  RunOutcome outcome() const { return outcome_; }

 private:
  void enter_coefficient(std::string_view prompt, double& value, Text& text, Text& line);
  void apply_fraction_rule(double& value, const Text& text);
  // Ends the run: the line of a refusal (or "DONE"), the exact view where
  // it is shown, the end of the program.
  [[noreturn]] void end_run(RunOutcome outcome, std::string_view line);

  Console& console_;
  LineEditor& input_;
  GuardedStore& store_;
  TutorOptions options_;
  TutorValues values_;
  RunOutcome outcome_ = RunOutcome::unfinished;
};

}  // namespace cs
