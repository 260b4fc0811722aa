// Worksheets to print: problems from a seed with the steps of the try flow
// as blanks to fill in, and on request the answer key: for each problem
// its derivation in exact fractions and the house-style transcript of a
// headless run of its coefficients, byte for byte. The same options and
// seed always give the same bytes.
//
// The sheet is made from values: each polynomial from its problem's exact
// derivation, and the key from the records of runs of the tutor that the
// caller makes (AnswerRuns; the program's are app/answer_runs.hpp).
//
// Text fits 80 columns; HTML is one self-contained printable page (a print
// stylesheet, no script, nothing fetched): three problems to a printed
// page, then two answers to a page.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lessons/problem_generator.hpp"
#include "lessons/run_record.hpp"
#include "sheets/worksheet_options.hpp"

namespace cs {

inline constexpr int problems_per_printed_page = 3;
inline constexpr int answers_per_printed_page = 2;

struct WorksheetProblem {
  Problem problem;
  std::string polynomial;            // "f(x) = x² - 2x - 1"
  std::vector<std::string> prompts;  // the try flow's prompts, "Half of b = "
  std::string exact;                 // the derivation in exact fractions, rows ended by '\n'
  std::string transcript;            // the headless run of the typed coefficients
};

// The runs of the tutor an answer key shows, for one problem each: the
// problem worked in full in exact fractions, as practice shows its first
// problem (`worked`), and the usual run with its coefficients typed
// (`typed`). Each record's transcript is what the key shows.
struct AnswerRuns {
  std::function<RunRecord(const Problem&)> worked;
  std::function<RunRecord(const Problem&)> typed;
};

struct Worksheet {
  std::uint64_t seed = 0;
  std::optional<int> level;
  bool answers = false;
  std::vector<WorksheetProblem> problems;
};

// The keys a learner types for a problem: its three texts, each with Enter.
std::string typed_coefficients(const Problem& problem);

// `runs` are asked for only when the options ask for the answer key.
Worksheet make_worksheet(const WorksheetOptions& options, std::uint64_t seed,
                         const AnswerRuns& runs);

// The texts both formats share (UTF-8).
std::string sheet_instructions(const Worksheet& sheet);
std::string problem_heading(const WorksheetProblem& p, std::size_t number);
// The key's heading of a problem: its heading and the coefficients typed.
std::string answer_heading(const WorksheetProblem& p, std::size_t number);
// The line before the transcript of a problem's headless run.
std::string transcript_heading(const Problem& p);
std::string worksheet_text(const Worksheet& sheet);
std::string worksheet_html(const Worksheet& sheet);

// The worksheet the options ask for, in their format (UTF-8).
std::string worksheet(const WorksheetOptions& options, std::uint64_t seed,
                      const AnswerRuns& runs);

}  // namespace cs
