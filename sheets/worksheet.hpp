// Worksheets to print: problems from a seed with the steps of the try flow
// as blanks to fill in, a number of them to a printed page with room for
// working, and on request the answer key: for each problem the value of
// each blank, the completed square and the vertex, in exact numbers. The
// same options and seed always give the same bytes.
//
// Everything on the sheet comes from each problem's exact derivation and
// is written in the exact style of terms (tutor/exact_terms.hpp): no term
// of 0, a fraction in front of x in parentheses.
//
// Text fits 80 columns, a form feed ending each printed page; HTML is one
// self-contained printable page (a print stylesheet, no script, nothing
// fetched) with its fractions stacked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lessons/problem_generator.hpp"
#include "sheets/worksheet_options.hpp"
#include "tutor/try_steps.hpp"

namespace cs {

// Answers to a page of the key: twenty fit one A4 page in the HTML key.
inline constexpr int answers_per_key_page = 20;

// One blank of a problem and its answer (UTF-8).
struct WorksheetBlank {
  TryStep step;
  std::string prompt;  // the try flow's prompt, "Half of b = "
  std::string value;   // the step's exact value, "-5/2"
};

struct WorksheetProblem {
  Problem problem;
  std::string polynomial;  // "x² - 2x - 1"
  std::vector<WorksheetBlank> blanks;
  std::string completed_form;  // "(x - 1)² - 2"
  std::string vertex;          // "(1, -2)"
};

struct Worksheet {
  std::uint64_t seed = 0;
  bool answers = false;
  int per_page = default_problems_per_page;
  std::vector<WorksheetProblem> problems;
};

Worksheet make_worksheet(const WorksheetOptions& options, std::uint64_t seed);

// The texts both formats share (UTF-8).
inline constexpr std::string_view function_name = "f(x) = ";
inline constexpr std::string_view sheet_title = "Complete the square: worksheet";
// "seed 7", at the head of each page.
std::string seed_text(const Worksheet& sheet);
// From four problems to a page, the problems sit in two columns.
inline constexpr int two_columns_from = 4;
// The instructions, ending with the levels the sheet holds: "Problems of
// level 2.", "... of levels 1, 3 and 5.", "... of levels 1 to 6.".
std::string sheet_instructions(const Worksheet& sheet);
std::string problem_heading(const WorksheetProblem& p, std::size_t number);
// The text of the levels of the problems: "level 2", "levels 1 and 2",
// "levels 1, 3 and 5", "levels 1 to 6" (a run of three or more).
std::string levels_held(const std::vector<WorksheetProblem>& problems);

// A text of the sheet as HTML: escaped, each fraction p/q stacked
// (MathML's <mfrac>), the parentheses of a fraction in front of x or "("
// left out, as a stacked fraction needs none: "(5/3)x" is 5 over 3, then x.
std::string typeset_html(std::string_view text);

std::string worksheet_text(const Worksheet& sheet);
std::string worksheet_html(const Worksheet& sheet);

// The worksheet the options ask for, in their format (UTF-8).
std::string worksheet(const WorksheetOptions& options, std::uint64_t seed);

}  // namespace cs
