// The worksheet as plain text (UTF-8), every line within 80 columns, in
// printed pages of at most 60 lines (what a printer's 6 lines an inch
// leave of a page of A4 or Letter within its margins), each page after the
// first beginning with a form feed. The problems of a page share it out
// evenly, one under another or, from four to a page, in two columns, so
// that each has the room below it for working; the answer key follows on
// pages of its own.
#include <algorithm>
#include <string>
#include <vector>

#include "sheets/worksheet.hpp"

namespace cs {
namespace {

constexpr std::size_t page_width = 80;
constexpr std::size_t page_lines = 60;
constexpr std::size_t column_width = page_width / 2;
constexpr std::string_view value_blank = "____________";
constexpr std::string_view form_blank = "______________________________";
constexpr std::string_view narrow_form_blank = "_________________________";
constexpr std::string_view indent = "    ";

using Lines = std::vector<std::string>;

// The columns a UTF-8 text takes: one for each code point.
std::size_t columns(std::string_view text) {
  std::size_t n = 0;
  for (const char byte : text) n += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return n;
}

// `left`, then `right` ending at the last column.
std::string spread(const std::string& left, const std::string& right) {
  const std::size_t used = columns(left) + columns(right);
  return left + std::string(used < page_width ? page_width - used : 1, ' ') + right;
}

// `text` broken between words into lines of at most 80 columns.
Lines wrapped(const std::string& text) {
  Lines out;
  std::string line;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find(' ', from);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(from, end - from);
    if (!line.empty() && columns(line) + 1 + columns(word) > page_width) {
      out.push_back(line);
      line.clear();
    } else if (!line.empty()) {
      line += ' ';
    }
    line += word;
    from = end + 1;
  }
  out.push_back(line);
  return out;
}

Lines problem_lines(const WorksheetProblem& p, std::size_t number, bool narrow) {
  Lines lines = {problem_heading(p, number), std::string(function_name) + p.polynomial};
  for (const WorksheetBlank& blank : p.blanks) {
    lines.push_back(std::string(indent) + blank.prompt + std::string(value_blank));
  }
  lines.push_back(std::string(indent) + std::string(function_name) +
                  std::string(narrow ? narrow_form_blank : form_blank));
  return lines;
}

// Two columns side by side, the left one filled out to half the width.
Lines side_by_side(const Lines& left, const Lines& right) {
  Lines out;
  for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    const std::string l = i < left.size() ? left[i] : std::string();
    if (i >= right.size()) {
      out.push_back(l);
      continue;
    }
    // A left line as wide as its column or wider still gets one blank
    // before the right one (none comes near it today).
    const std::size_t used = columns(l);
    out.push_back(l + std::string(used < column_width ? column_width - used : 1, ' ') + right[i]);
  }
  return out;
}

void add_lines(std::string& out, const Lines& lines) {
  for (const std::string& line : lines) {
    out += line;
    out += '\n';
  }
}

// The head of a page: the first has the title, the name and date to fill
// in and the instructions; each other one line.
Lines page_head(const Worksheet& sheet, std::size_t page) {
  const std::string seed = seed_text(sheet);
  if (page > 0) {
    return {"\f" + spread(std::string(sheet_title) + ", page " + std::to_string(page + 1), seed)};
  }
  Lines head = {spread(std::string(sheet_title), seed),
                spread("Name: ______________________________", "Date: ______________"), ""};
  for (const std::string& line : wrapped(sheet_instructions(sheet))) head.push_back(line);
  return head;
}

void add_problem_pages(std::string& out, const Worksheet& sheet) {
  const auto per_page = static_cast<std::size_t>(sheet.per_page);
  const bool two_columns = sheet.per_page >= two_columns_from;
  const std::size_t per_row = two_columns ? 2 : 1;
  const std::size_t rows = (per_page + per_row - 1) / per_row;
  const std::size_t count = sheet.problems.size();
  for (std::size_t first = 0, page = 0; first < count; first += per_page, ++page) {
    const std::size_t end = std::min(count, first + per_page);
    const Lines head = page_head(sheet, page);
    add_lines(out, head);
    // Each row is a blank line, its problems and the room below them.
    const std::size_t share = (page_lines - head.size()) / rows;
    for (std::size_t row = 0; row < rows; ++row) {
      const std::size_t at = first + row * per_row;
      if (at >= end) break;
      Lines lines = problem_lines(sheet.problems[at], at + 1, two_columns);
      if (two_columns && at + 1 < end) {
        lines = side_by_side(lines, problem_lines(sheet.problems[at + 1], at + 2, true));
      }
      lines.insert(lines.begin(), "");
      // The last row of a page has the rest of the page below it.
      const bool last_on_page = at + per_row >= end;
      if (!last_on_page && lines.size() < share) lines.resize(share);
      add_lines(out, lines);
    }
  }
}

// `items` joined by "; " into lines of at most 80 columns after `indent`,
// broken between items.
Lines joined_within(const std::vector<std::string>& items) {
  Lines out;
  std::string line;
  for (const std::string& item : items) {
    // One column kept for the ";" that ends a line broken after it.
    if (!line.empty() && columns(line) + 2 + columns(item) > page_width - indent.size() - 1) {
      out.push_back(std::string(indent) + line + ";");
      line.clear();
    } else if (!line.empty()) {
      line += "; ";
    }
    line += item;
  }
  out.push_back(std::string(indent) + line);
  return out;
}

// A problem's answers: the polynomial, each blank's value, the completed
// square and the vertex.
Lines answer_lines(const WorksheetProblem& p, std::size_t number) {
  Lines lines = {"Problem " + std::to_string(number) + ": " + std::string(function_name) +
                 p.polynomial};
  std::vector<std::string> values;
  for (const WorksheetBlank& blank : p.blanks) values.push_back(blank.prompt + blank.value);
  for (const std::string& line : joined_within(values)) lines.push_back(line);
  lines.push_back(std::string(indent) + std::string(function_name) + p.completed_form +
                  "; vertex " + p.vertex);
  return lines;
}

void add_key_pages(std::string& out, const Worksheet& sheet) {
  const std::string head = "\f" + spread("Answers", seed_text(sheet)) + "\n";
  std::size_t used = page_lines;
  for (std::size_t i = 0; i < sheet.problems.size(); ++i) {
    Lines lines = answer_lines(sheet.problems[i], i + 1);
    lines.insert(lines.begin(), "");
    if (used + lines.size() > page_lines) {
      out += head;
      used = 1;
    }
    add_lines(out, lines);
    used += lines.size();
  }
}

}  // namespace

std::string worksheet_text(const Worksheet& sheet) {
  std::string out;
  add_problem_pages(out, sheet);
  if (sheet.answers) add_key_pages(out, sheet);
  return out;
}

}  // namespace cs
