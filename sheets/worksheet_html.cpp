// The worksheet as one self-contained HTML page to print: its stylesheet
// inside, no script, nothing to fetch. Each printed page is one element
// that ends in a page break: the problems three to a page, then the
// answers two to a page, side by side.
#include <string>

#include "sheets/worksheet.hpp"

namespace cs {
namespace {

constexpr std::string_view style = R"(
:root { color: #000; background: #fff; font: 11pt/1.3 serif; }
body { margin: 0; }
.sheet { box-sizing: border-box; max-width: 180mm; margin: 0 auto 8mm; padding: 6mm; }
.head { display: flex; justify-content: space-between; align-items: baseline; }
h1 { font-size: 15pt; margin: 0 0 3mm; }
h2 { font-size: 12pt; margin: 0 0 1mm; }
.name { display: flex; justify-content: space-between; margin: 2mm 0 4mm; }
.problem { margin: 0 0 6mm; }
.polynomial, .step, .form { font-family: monospace; font-size: 11pt; }
.steps { margin: 1mm 0 0 6mm; padding: 0; list-style: none; }
.step, .form { line-height: 2.1; }
.blank { display: inline-block; width: 32mm; border-bottom: 1px solid #000; }
.form .blank { width: 70mm; }
.answers { display: grid; grid-template-columns: 1fr 1fr; gap: 6mm; }
.answer h3 { font-size: 10pt; margin: 0 0 1mm; }
.answer p { font-size: 9pt; margin: 2mm 0 1mm; }
pre { font-size: 7.5pt; line-height: 1.2; margin: 0; white-space: pre-wrap; }
@page { size: A4; margin: 15mm; }
@media screen { body { background: #ddd; } .sheet { background: #fff; margin-top: 8mm; } }
@media print {
  .sheet { max-width: none; margin: 0; padding: 0; break-after: page; }
  .sheet:last-child { break-after: auto; }
  .problem, .answer { break-inside: avoid; }
}
)";

std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void add_problem(std::string& out, const WorksheetProblem& p, std::size_t number) {
  out += "<section class=\"problem\">\n<h2>" + problem_heading(p, number) + "</h2>\n";
  out += "<div class=\"polynomial\">" + escaped(p.polynomial) + "</div>\n<ol class=\"steps\">\n";
  for (const std::string& prompt : p.prompts) {
    out += "<li class=\"step\">" + escaped(prompt) + "<span class=\"blank\"></span></li>\n";
  }
  out += "<li class=\"form\">f(x) = <span class=\"blank\"></span></li>\n</ol>\n</section>\n";
}

void add_answer(std::string& out, const WorksheetProblem& p, std::size_t number) {
  out += "<section class=\"answer\">\n<h3>" + escaped(answer_heading(p, number)) + "</h3>\n";
  out += "<p>Exactly:</p>\n<pre class=\"exact\">" + escaped(p.exact) + "</pre>\n";
  out += "<p>" + escaped(transcript_heading(p.problem)) + "</p>\n";
  out += "<pre class=\"transcript\">" + escaped(p.transcript) + "</pre>\n</section>\n";
}

}  // namespace

std::string worksheet_html(const Worksheet& sheet) {
  const std::string seed = "seed " + std::to_string(sheet.seed);
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Complete the square: worksheet, " +
      seed + "</title>\n<style>" + std::string(style) + "</style>\n</head>\n<body>\n";
  const std::size_t count = sheet.problems.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i % problems_per_printed_page == 0) {
      out += "<div class=\"sheet\">\n";
      if (i == 0) {
        out += "<div class=\"head\"><h1>Complete the square: worksheet</h1><span>" + seed +
               "</span></div>\n<div class=\"name\"><span>Name: <span class=\"blank\">"
               "</span></span><span>Date: <span class=\"blank\"></span></span></div>\n"
               "<p>" +
               escaped(sheet_instructions(sheet)) + "</p>\n";
      }
    }
    add_problem(out, sheet.problems[i], i + 1);
    if (i % problems_per_printed_page == problems_per_printed_page - 1 || i + 1 == count) {
      out += "</div>\n";
    }
  }
  if (sheet.answers) {
    for (std::size_t i = 0; i < count; ++i) {
      if (i % answers_per_printed_page == 0) {
        out += "<div class=\"sheet\">\n";
        if (i == 0) out += "<div class=\"head\"><h1>Answers</h1><span>" + seed + "</span></div>\n";
        out += "<div class=\"answers\">\n";
      }
      add_answer(out, sheet.problems[i], i + 1);
      if (i % answers_per_printed_page == answers_per_printed_page - 1 || i + 1 == count) {
        out += "</div>\n</div>\n";
      }
    }
  }
  return out + "</body>\n</html>\n";
}

}  // namespace cs
