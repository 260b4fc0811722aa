// The tutor: one pass from the title to "DONE".
#pragma once

#include <memory>
#include <string_view>

#include "console/line_editor.hpp"
#include "console/console.hpp"
#include "runtime/guarded_store.hpp"
#include "runtime/text.hpp"

namespace cs {

enum class DerivationBlock;
struct ExactView;  // exact/exact_view.hpp
struct ExactDerivation;  // exact/exact_derivation.hpp

// What the run asks for beside the usual transcript.
struct TutorOptions {
  // The exact view after the transcript ("Exactly:"): with "DONE" and with
  // the overflow refusal.
  bool exact_view = false;
  // The exact view worked out for the run's record at the same ends, even
  // where the screen does not show it (the result for scripts needs it).
  bool exact_view_in_record = false;
};

// How the run ended: "DONE" or one of the refusals; in the try flow, also
// input that ran out at a step left unanswered.
enum class RunOutcome {
  unfinished,
  done,
  refused_b_zero,
  refused_a_zero,
  refused_overflow,
  unanswered,
};

// The values of one run. All are 0 or empty when the run starts.
struct TutorValues {
  double a = 0, b = 0, c = 0;
  double addend = 0, moved_term = 0;
  Text a_text, b_text, c_text;
  Text a_line, b_line, c_line;  // the three lines as typed
};

// What a run of the tutor did, as a value: how it ended, its values as the
// run left them, and the exact view of the coefficients where the run
// worked it out (null where it did not: a refusal of b = 0 or a = 0, a run
// without the exact view).
struct TutorRecord {
  RunOutcome outcome = RunOutcome::unfinished;
  TutorValues values;
  std::shared_ptr<const ExactView> exact_view;
};

class Tutor {
 public:
  Tutor(Console& console, LineEditor& input, GuardedStore& store, TutorOptions options = {})
      : console_(console), input_(input), store_(store), options_(options) {}

  // The whole run: it returns after "DONE" and its exact view, or after a
  // refusal.
  TutorRecord run_tutor();

  // The start of every run: the title, the entry of the coefficients and
  // the refusals. Returns with the cursor at the start of the line after
  // the empty line that follows entry, and `RunOutcome::unfinished`; or,
  // when a refusal ended the run (its line shown), that refusal.
  [[nodiscard]] RunOutcome begin_run();

  // The stages of the run, in order.
  void start_program();
  void enter_coefficients();
  void echo_polynomial();
  // The echo of the new views: the coefficients in exact terms, with no
  // zero term ("You entered:", then "-x² + 4x").
  void echo_polynomial(const ExactDerivation& exact);
  void print_derivation();
  // The exact view of the coefficients as entered, when asked for.
  void print_exact_view();

  // Carries out the step of a block (one guarded store), if it has one.
  void carry_out_block(DerivationBlock block);

  const TutorValues& values() const { return values_; }
  // The exact view of the coefficients as entered, worked out on the first
  // call and kept for the record.
  const ExactView& exact_view_of_entry();

  // The record of the run so far: for a run cut short by an error, what it
  // had done.
  TutorRecord record() const { return {outcome_, values_, exact_view_}; }

  // The last line of the run (a refusal or "DONE") and the exact view where
  // it is shown.
  void finish_run(RunOutcome outcome, std::string_view line);
  // Ends a run whose input ran out at a step: the transcript stays as it
  // is, and the run ends normally.
  void end_unanswered();

 private:
  void enter_coefficient(std::string_view prompt, double& value, Text& text, Text& line);
  void apply_fraction_rule(double& value, const Text& text);

  Console& console_;
  LineEditor& input_;
  GuardedStore& store_;
  TutorOptions options_;
  TutorValues values_;
  RunOutcome outcome_ = RunOutcome::unfinished;
  std::shared_ptr<const ExactView> exact_view_;
};

}  // namespace cs
