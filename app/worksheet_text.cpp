// The worksheet as plain text (UTF-8), every line within 80 columns.
#include <string>

#include "app/worksheet.hpp"

namespace cs {
namespace {

constexpr std::size_t page_width = 80;
constexpr std::string_view value_blank = "____________";
constexpr std::string_view form_blank = "______________________________";

// `left`, then `right` ending at the last column (ASCII texts).
std::string spread(const std::string& left, const std::string& right) {
  // Sizes count bytes, which equal columns only for ASCII. The 30 characters of the worksheet
  // title and "seed 7" use 36, leaving 44 spaces; at 80 or more, one space still parts the two
  // texts and the line runs past the page.
  const std::size_t used = left.size() + right.size();
  return left + std::string(used < page_width ? page_width - used : 1, ' ') + right + "\n";
}

std::string levels_text(const Worksheet& sheet) {
  return sheet.level ? "level " + std::to_string(*sheet.level) : "levels 1 to 6";
}

std::string problem_heading(const WorksheetProblem& p, std::size_t number) {
  return "Problem " + std::to_string(number) + " (level " + std::to_string(p.problem.level) + ")";
}

}  // namespace

std::string worksheet_text(const Worksheet& sheet) {
  // Stands on both title lines, so that an answer key parted from its worksheet can still be
  // matched to it.
  const std::string seed = "seed " + std::to_string(sheet.seed);
  std::string out = spread("Complete the square: worksheet", seed);
  out += spread("Name: ______________________________", "Date: ______________");
  out += "\n";
  // The same sentence as in `sheet_instructions`, broken by hand to fit the page, so a change of
  // wording belongs in both.
  out += "Write each f(x) as a(x + h)\xC2\xB2 + k: fill in the value of each step, then the\n";
  out += "completed square. Problems of " + levels_text(sheet) + ".\n";
  for (std::size_t i = 0; i < sheet.problems.size(); ++i) {
    const WorksheetProblem& p = sheet.problems[i];
    out += "\n" + problem_heading(p, i + 1) + "\n";
    out += p.polynomial + "\n";
    for (const std::string& prompt : p.prompts) {
      out += "    " + prompt + std::string(value_blank) + "\n";
    }
    out += "    f(x) = " + std::string(form_blank) + "\n";
  }
  // Without answers, `exact` and `transcript` were never filled in, so the key is left out.
  if (!sheet.answers) return out;
  out += "\n" + std::string(page_width, '=') + "\n";
  out += spread("Answers", seed);
  for (std::size_t i = 0; i < sheet.problems.size(); ++i) {
    const WorksheetProblem& p = sheet.problems[i];
    out += "\n" + problem_heading(p, i + 1) + ": a = " + p.problem.a_text +
           ", b = " + p.problem.b_text + ", c = " + p.problem.c_text + "\n";
    // The last exact row must bring its own '\n'; only then does the one that opens the next text
    // leave a blank line.
    out += "Exactly:\n" + p.exact;
    out += "\nThe tutor's transcript, with " + p.problem.a_text + ", " + p.problem.b_text +
           " and " + p.problem.c_text + " typed:\n";
    out += p.transcript;
  }
  return out;
}

}  // namespace cs
