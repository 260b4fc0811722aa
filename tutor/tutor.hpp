// The tutor: one pass from the title to "DONE".
#pragma once

#include <string_view>

#include "console/line_editor.hpp"
#include "console/console.hpp"
#include "runtime/guarded_store.hpp"
#include "runtime/text.hpp"

namespace cs {

enum class DerivationBlock;

// The values of one run. All are 0 or empty when the run starts.
struct TutorValues {
  double a = 0, b = 0, c = 0;
  double addend = 0, moved_term = 0;
  Text a_text, b_text, c_text;
};

class Tutor {
 public:
  Tutor(Console& console, LineEditor& input, GuardedStore& store)
      : console_(console), input_(input), store_(store) {}

  // The whole run. Never returns: it ends in `end_program`.
  [[noreturn]] void run_tutor();

  // The start of every run: the title, the entry of the coefficients and
  // the refusals (each ends the run). Returns with the cursor at the start
  // of the line after the empty line that follows entry.
  void begin_run();

  // The stages of the run, in order.
  void start_program();
  void enter_coefficients();
  void echo_polynomial();
  void print_derivation();

  // Carries out the step of a block (one guarded store), if it has one.
  void carry_out_block(DerivationBlock block);

  const TutorValues& values() const { return values_; }

 private:
  void enter_coefficient(std::string_view prompt, double& value, Text& text);
  void apply_fraction_rule(double& value, const Text& text);

  Console& console_;
  LineEditor& input_;
  GuardedStore& store_;
  TutorValues values_;
};

}  // namespace cs
