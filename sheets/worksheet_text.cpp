// The worksheet as plain text (UTF-8), every line within 80 columns.
#include <string>

#include "sheets/worksheet.hpp"

namespace cs {
namespace {

constexpr std::size_t page_width = 80;
constexpr std::string_view value_blank = "____________";
constexpr std::string_view form_blank = "______________________________";

// `left`, then `right` ending at the last column (ASCII texts).
std::string spread(const std::string& left, const std::string& right) {
  const std::size_t used = left.size() + right.size();
  return left + std::string(used < page_width ? page_width - used : 1, ' ') + right + "\n";
}

// `text` broken between words into lines of at most 80 columns (ASCII
// but for single glyphs such as "²", which the count takes as two).
std::string wrapped(const std::string& text) {
  std::string out, line;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find(' ', from);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(from, end - from);
    if (!line.empty() && line.size() + 1 + word.size() > page_width) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    from = end + 1;
  }
  return out + line + "\n";
}

}  // namespace

std::string worksheet_text(const Worksheet& sheet) {
  const std::string seed = "seed " + std::to_string(sheet.seed);
  std::string out = spread("Complete the square: worksheet", seed);
  out += spread("Name: ______________________________", "Date: ______________");
  out += "\n";
  out += wrapped(sheet_instructions(sheet));
  for (std::size_t i = 0; i < sheet.problems.size(); ++i) {
    const WorksheetProblem& p = sheet.problems[i];
    // Appended piece by piece: `"\n" + text` trips GCC 12's -Wrestrict
    // false alarm.
    out += "\n";
    out += problem_heading(p, i + 1);
    out += "\n";
    out += p.polynomial + "\n";
    for (const std::string& prompt : p.prompts) {
      out += "    " + prompt + std::string(value_blank) + "\n";
    }
    out += "    f(x) = " + std::string(form_blank) + "\n";
  }
  if (!sheet.answers) return out;
  out += "\n" + std::string(page_width, '=') + "\n";
  out += spread("Answers", seed);
  for (std::size_t i = 0; i < sheet.problems.size(); ++i) {
    const WorksheetProblem& p = sheet.problems[i];
    out += "\n";
    out += answer_heading(p, i + 1);
    out += "\nExactly:\n";
    out += p.exact;
    out += "\n";
    out += transcript_heading(p.problem);
    out += "\n";
    out += p.transcript;
  }
  return out;
}

}  // namespace cs
