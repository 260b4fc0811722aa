// Whole runs of the try flow shared by the in-process, headless and
// pseudo-terminal tests and the fuzz seeds: a problem and the learner's
// answers, each with a golden transcript in tests/golden/try/<name>.txt
// (80 columns) and, where `narrow` is set, <name>.40.txt (40 columns).
//
// Set CS_UPDATE_GOLDEN=1 to write the goldens from the program: review the
// difference before committing it.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "support/golden.hpp"

namespace cs::golden {

struct TryCase {
  const char* name;
  const char* typed;  // lines ended by '\n': the coefficients, then the answers
  bool narrow;        // also a golden at 40 columns
};

inline const std::vector<TryCase>& try_cases() {
  static const std::vector<TryCase> cases = {
      // All right: a = 1 with even and odd b, a != 1, negative a, fractions;
      // the odd b in equivalent forms (a mixed number, a decimal, a fraction,
      // the completed square with its terms the other way round).
      {"a1_even_all_right", "1\n6\n5\n9\n-9\n-4\n(x + 3)^2 - 4\n", false},
      {"a1_odd_equivalent_forms", "1\n3\n1\n2 1/4\n-2.25\n-1 1/4\n-5/4 + (x + 1.5)**2\n", false},
      {"a2_all_right", "2\n12\n1\n6\n9\n-18\n-17\n2(x + 3)^2 - 17\n", true},
      {"negative_a_all_right", "-1\n4\n0\n-4\n4\n4\n4\n4 - (x - 2)^2\n", false},
      {"fractions_all_right", "1/2\n1/3\n-1\n2/3\n1/9\n-1/18\n-19/18\n1/2(x + 1/3)^2 - 19/18\n",
       true},
      // Named wrong moves, two to a step; the addend missed, so broken into
      // the half and the square; the completed square not f, then expanded.
      {"wrong_moves",
       "2\n12\n1\n12\n24\n6\n3\n6\n-3\n3\n6\n18\n9\n18\n-9/2\n-18\n19\n-35/2\n-17\n"
       "2(x - 3)^2 - 17\n2x^2 + 12x + 1\n2(x + 3)^2 - 17\n",
       true},
      // a < 0: every message true to the signs (1 - 4 is taking the +4 away).
      {"negative_a_wrong_moves", "-1\n4\n1\n4\n-4\n-4\n2\n-2\n4\n-4\n4\n-3\n5\n-(x - 2)^2 + 5\n",
       true},
      // The decimals: cut off, then rounded and carried forward (the half
      // and the square of the learner's -1.67), a whole number, too short.
      {"wrong_moves_decimals",
       "3\n-5\n2\n-1.66\n-1.67\n?\n-0.835\n0.697\n-2\n-2.09\n-.083\n-.09\n3(x - 5/6)^2 - 1/12\n",
       false},
      // Every hint of a step: the third shows the working and the value and
      // goes on; hints on the other steps.
      {"hints_to_the_end", "1\n6\n5\n?\n?\n?\n?\n?\n9\n?\n?\n-9\n?\n?\n?\n?\n?\n?\n", false},
      // Three wrong answers (a wrong number, an empty line, a named move):
      // the working and the value, and the flow goes on; a hint after a
      // named mistake answers it.
      {"three_wrong", "1\n6\n5\nabc\n2\n\n6\n9\n9\n?\n-9\n-4\n(x+3)^2-4\n", true},
      // The completed square's mistakes: another letter, unreadable, a hint,
      // a product in place of the square (the third miss).
      {"completed_form_mistakes",
       "1\n6\n5\n9\n-9\n-4\n(t + 3)^2 - 4\n(x + 3^2 - 4\n?\n(x + 3)(x + 3) - 4\n", true},
      // The input ends at the second step.
      {"input_runs_out", "2\n12\n1\n6\n", false},
      // A coefficient too large to show exactly (read as 2^127): the lines
      // in the house-style decimals, a house-style answer rounded right.
      {"too_large_to_show_exactly",
       "1\n6\n-1e5000\n9\n-9\n-1.70141183460469E+38\n"
       "(x + 3)^2 - 170141183460469231731687303715884105737\n",
       false},
      // The refusals stay as they are.
      {"refused_b0", "1\n0\n5\n", false},
  };
  return cases;
}

// The golden of a case's transcript at 80 or 40 columns.
inline std::string try_golden_name(const TryCase& c, int width) {
  return std::string("try/") + c.name + (width == 40 ? ".40" : "") + ".txt";
}

inline std::string read_try_golden(const TryCase& c, int width) { return read(try_golden_name(c, width)); }

// Writes the golden when asked to (CS_UPDATE_GOLDEN=1); true when it did.
inline bool update_try_golden(const TryCase& c, int width, const std::string& transcript) {
  if (!update_requested()) return false;
  std::ofstream(path_of(try_golden_name(c, width)), std::ios::binary) << transcript;
  return true;
}

}  // namespace cs::golden
