// Worksheets to print: problems from a seed with the steps of the try flow
// as blanks to fill in, and on request the answer key: for each problem
// its derivation in exact fractions and the house-style transcript of a
// headless run of its coefficients, byte for byte. The same options and
// seed always give the same bytes.
//
// Text fits 80 columns; HTML is one self-contained printable page (a print
// stylesheet, no script, nothing fetched): three problems to a printed
// page, then two answers to a page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/practice_arguments.hpp"
#include "lessons/problem_generator.hpp"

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

struct Worksheet {
  std::uint64_t seed = 0;
  std::optional<int> level;
  bool answers = false;
  std::vector<WorksheetProblem> problems;
};

// The keys a learner types for a problem: its three texts, each with Enter.
std::string typed_coefficients(const Problem& problem);

Worksheet make_worksheet(const PracticeOptions& options, std::uint64_t seed);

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
std::string worksheet(const PracticeOptions& options, std::uint64_t seed);

}  // namespace cs
