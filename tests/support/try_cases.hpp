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
      // the odd b in equivalent forms (1.5, 9/4, -2.25, 15E-1).
      {"a1_even_all_right", "1\n6\n5\n3\n9\n-9\n-4\n3\n", false},
      {"a1_odd_equivalent_forms", "1\n3\n1\n1.5\n9/4\n-2.25\n-5/4\n15E-1\n", false},
      {"a2_all_right", "2\n12\n1\n6\n3\n9\n-18\n-17\n3\n", true},
      {"negative_a_all_right", "-1\n4\n0\n-4\n-2\n4\n4\n4\n-2\n", false},
      {"fractions_all_right", "1/2\n1/3\n-1\n2/3\n1/3\n1/9\n-1/18\n-19/18\n1/3\n", true},
      // Each named wrong move once, two to a step, then the right value at
      // the prompt that offers the hint.
      {"wrong_moves", "2\n12\n1\n12\n1/6\n6\n6\n-3\n3\n3\n18\n9\n18\n-9\n-18\n19\n-8\n-17\n-3\n3\n",
       true},
      // The rest of the moves and the decimals: cut off, rounded, too short.
      {"wrong_moves_decimals",
       "3\n-5\n2\n-1.66\n-1.67\n-5/2\n-1/3\n-5/6\n25/9\n-25/36\n25/36\n-25/36\n-25/12\n"
       "-.083\n-.0834\n-.0833\n-1.67\n-5/6\n",
       false},
      // Every hint of a step and one more, then hints on the other steps.
      {"hints_to_the_end", "1\n6\n5\n?\n?\n?\n?\n3\n?\n9\n?\n?\n-9\n?\n?\n?\n-4\n3\n", false},
      // Three wrong answers (junk, a wrong number, empty lines): the value is
      // shown and the flow goes on.
      {"three_wrong", "1\n6\n5\nabc\n2\n4\n9\n\n\n\n-4\n3\n", true},
      // The input ends at the third step.
      {"input_runs_out", "2\n12\n1\n6\n3\n", false},
      // A coefficient too large to show exactly (read as 2^127): the lines
      // in the house-style decimals, a house-style answer rounded right.
      {"too_large_to_show_exactly", "1\n6\n-1e5000\n3\n9\n-9\n-1.70141183460469E+38\n3\n",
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
