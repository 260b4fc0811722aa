// The worksheet as one self-contained HTML page to print: its stylesheet
// inside, no script, nothing to fetch, fractions stacked with MathML's
// <mfrac>. Each printed page is one element of the height of an A4 page
// within its margins that ends in a page break: on it a grid of the
// page's problems, one under another or, from four to a page, in two
// columns, each cell an equal share of the page with the room for working
// below its blanks. The key follows as tables of twenty answers, one to a
// page.
#include <algorithm>
#include <string>
#include <vector>

#include "sheets/worksheet.hpp"
#include "tutor/math_markup.hpp"
#include "tutor/math_tree.hpp"

namespace cs {
namespace {

constexpr std::string_view style = R"(
:root { color: #000; background: #fff; font: 11pt/1.3 serif; }
body { margin: 0; }
.page { box-sizing: border-box; width: 180mm; height: 265mm; margin: 0 auto 8mm; padding: 0;
  display: flex; flex-direction: column; }
.head { display: flex; justify-content: space-between; align-items: baseline; }
h1 { font-size: 15pt; margin: 0 0 3mm; }
h2 { font-size: 12pt; margin: 0 0 1mm; }
.name { display: flex; justify-content: space-between; margin: 2mm 0 3mm; }
.instructions { margin: 0 0 2mm; }
.problems { flex: 1; display: grid; gap: 0 8mm; grid-template-columns: 1fr; }
.two .problems { grid-template-columns: 1fr 1fr; }
.rows-1 .problems { grid-template-rows: 1fr; }
.rows-2 .problems { grid-template-rows: 1fr 1fr; }
.rows-3 .problems { grid-template-rows: 1fr 1fr 1fr; }
.problem { border-top: 0.3mm solid #888; padding-top: 2mm; min-width: 0; }
.polynomial, .step, .form { font-family: monospace; font-size: 11pt; }
.polynomial { line-height: 2; }
.steps { margin: 0 0 0 6mm; padding: 0; list-style: none; }
.step, .form { line-height: 1.9; }
.blank { display: inline-block; width: 28mm; border-bottom: 1px solid #000; }
.form .blank { width: 60mm; }
.two .form .blank { width: 45mm; }
.key { height: auto; }
table { border-collapse: collapse; font-size: 10pt; width: 100%; }
th, td { border-bottom: 0.2mm solid #888; padding: 0.6mm 1mm; text-align: left; vertical-align: middle; }
th { font-weight: bold; font-size: 9pt; }
td.number { text-align: right; }
td.expression { white-space: nowrap; }
math { math-style: normal; }
@page { size: A4; margin: 15mm; }
@media screen { body { background: #ddd; padding-top: 8mm; } .page { background: #fff; padding: 6mm; height: auto; min-height: 265mm; } }
@media print {
  .page { margin: 0; break-after: page; }
  .page:last-child { break-after: auto; }
}
)";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The digits of `text` from `at`, none when it holds no digit there.
std::string_view digits_at(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && is_digit(text[end])) ++end;
  return text.substr(at, end - at);
}

// A fraction stacked: numerator over denominator, as the typeset lines
// write a number.
void append_stacked(std::string& out, std::string_view numerator, std::string_view denominator) {
  MathTokens number;
  append_number_digits(number, numerator, denominator);
  out += inline_math_markup(number);
}

// A page of problems: one or two columns, and rows to hold them.
std::string problem_page_open(const Worksheet& sheet) {
  const bool two = sheet.per_page >= two_columns_from;
  const int columns = two ? 2 : 1;
  const int rows = (sheet.per_page + columns - 1) / columns;
  return std::string("<div class=\"page sheet") + (two ? " two" : "") + " rows-" +
         std::to_string(rows) + "\">\n";
}

void add_problem(std::string& out, const WorksheetProblem& p, std::size_t number) {
  out += "<section class=\"problem\">\n<h2>" + problem_heading(p, number) + "</h2>\n";
  out += "<div class=\"polynomial\">" + std::string(function_name) + typeset_html(p.polynomial) +
         "</div>\n";
  out += "<ol class=\"steps\">\n";
  for (const WorksheetBlank& blank : p.blanks) {
    out += "<li class=\"step\">" + typeset_html(blank.prompt) + "<span class=\"blank\"></span></li>\n";
  }
  out += "<li class=\"form\">" + std::string(function_name) + "<span class=\"blank\"></span></li>\n</ol>\n</section>\n";
}

void add_problem_pages(std::string& out, const Worksheet& sheet, const std::string& seed) {
  const auto per_page = static_cast<std::size_t>(sheet.per_page);
  const std::size_t count = sheet.problems.size();
  for (std::size_t first = 0; first < count; first += per_page) {
    out += problem_page_open(sheet);
    if (first == 0) {
      out += "<div class=\"head\"><h1>" + std::string(sheet_title) + "</h1><span>" + seed +
             "</span></div>\n<div class=\"name\"><span>Name: <span class=\"blank\">"
             "</span></span><span>Date: <span class=\"blank\"></span></span></div>\n"
             "<p class=\"instructions\">";
      append_html_escaped(out, sheet_instructions(sheet));
      out += "</p>\n";
    } else {
      out += "<div class=\"head\"><h2>" + std::string(sheet_title) + ", page " +
             std::to_string(first / per_page + 1) + "</h2><span>" + seed + "</span></div>\n";
    }
    out += "<div class=\"problems\">\n";
    for (std::size_t i = first; i < count && i < first + per_page; ++i) {
      add_problem(out, sheet.problems[i], i + 1);
    }
    out += "</div>\n</div>\n";
  }
}

// The steps of the key's columns: every step of the sheet, each after the
// steps before it in the problems that have it.
std::vector<TryStep> key_steps(const Worksheet& sheet) {
  std::vector<TryStep> steps;
  for (const WorksheetProblem& p : sheet.problems) {
    auto at = steps.begin();
    for (const WorksheetBlank& blank : p.blanks) {
      const auto found = std::find(steps.begin(), steps.end(), blank.step);
      at = found != steps.end() ? found + 1 : steps.insert(at, blank.step) + 1;
    }
  }
  return steps;
}

// A column's heading: the step's prompt without its "= ", as a problem
// with a factored out asks it when the sheet has one.
std::string key_heading(const Worksheet& sheet, TryStep step) {
  std::string heading;
  for (const WorksheetProblem& p : sheet.problems) {
    for (const WorksheetBlank& blank : p.blanks) {
      if (blank.step != step) continue;
      if (heading.empty() || p.problem.a != 1) heading = blank.prompt;
      if (p.problem.a != 1) break;
    }
  }
  while (!heading.empty() && (heading.back() == ' ' || heading.back() == '=')) heading.pop_back();
  return heading;
}

void add_key_row(std::string& out, const WorksheetProblem& p, std::size_t number,
                 const std::vector<TryStep>& steps) {
  out += "<tr><td class=\"number\">" + std::to_string(number) + "</td><td class=\"expression\">" +
         typeset_html(p.polynomial) + "</td>";
  for (const TryStep step : steps) {
    out += "<td>";
    for (const WorksheetBlank& blank : p.blanks) {
      if (blank.step == step) out += typeset_html(blank.value);
    }
    out += "</td>";
  }
  out += "<td class=\"expression\">" + typeset_html(p.completed_form) +
         "</td><td class=\"expression\">" + typeset_html(p.vertex) +
         "</td></tr>\n";
}

void add_key_pages(std::string& out, const Worksheet& sheet, const std::string& seed) {
  const std::vector<TryStep> steps = key_steps(sheet);
  std::string head = "<thead><tr><th>No.</th><th>f(x)</th>";
  for (const TryStep step : steps) head += "<th>" + typeset_html(key_heading(sheet, step)) + "</th>";
  head += "<th>Completed square</th><th>Vertex</th></tr></thead>\n";
  const std::size_t count = sheet.problems.size();
  const auto per_page = static_cast<std::size_t>(answers_per_key_page);
  for (std::size_t first = 0; first < count; first += per_page) {
    out += "<div class=\"page key\">\n<div class=\"head\"><h1>Answers</h1><span>" + seed +
           "</span></div>\n<table>\n" + head + "<tbody>\n";
    for (std::size_t i = first; i < count && i < first + per_page; ++i) {
      add_key_row(out, sheet.problems[i], i + 1, steps);
    }
    out += "</tbody>\n</table>\n</div>\n";
  }
}

}  // namespace

std::string typeset_html(std::string_view text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    // "(p/q)": the fraction without its parentheses.
    if (text[at] == '(') {
      const std::string_view p = digits_at(text, at + 1);
      const std::size_t slash = at + 1 + p.size();
      if (!p.empty() && slash < text.size() && text[slash] == '/') {
        const std::string_view q = digits_at(text, slash + 1);
        const std::size_t close = slash + 1 + q.size();
        if (!q.empty() && close < text.size() && text[close] == ')') {
          append_stacked(out, p, q);
          at = close + 1;
          continue;
        }
      }
    }
    // "p/q" after anything but a digit.
    if (is_digit(text[at]) && (at == 0 || !is_digit(text[at - 1]))) {
      const std::string_view p = digits_at(text, at);
      const std::size_t slash = at + p.size();
      const std::string_view q =
          slash < text.size() && text[slash] == '/' ? digits_at(text, slash + 1) : std::string_view();
      if (!q.empty()) {
        append_stacked(out, p, q);
        at = slash + 1 + q.size();
        continue;
      }
      out += p;
      at = slash;
      continue;
    }
    append_html_escaped(out, text.substr(at, 1));
    ++at;
  }
  return out;
}

std::string worksheet_html(const Worksheet& sheet) {
  const std::string seed = seed_text(sheet);
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>" + std::string(sheet_title) + ", " +
      seed + "</title>\n<style>" + std::string(style) + "</style>\n</head>\n<body>\n";
  add_problem_pages(out, sheet, seed);
  if (sheet.answers) add_key_pages(out, sheet, seed);
  return out + "</body>\n</html>\n";
}

}  // namespace cs
