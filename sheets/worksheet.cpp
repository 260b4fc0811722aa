#include "sheets/worksheet.hpp"

#include <set>

#include "console/cp437.hpp"
#include "lessons/try_flow.hpp"
#include "tutor/exact_terms.hpp"
#include "tutor/terms.hpp"
#include "tutor/try_steps.hpp"

namespace cs {
namespace {

WorksheetProblem worksheet_problem(const Problem& problem) {
  WorksheetProblem out;
  out.problem = problem;
  const ExactDerivation e = derive_exactly(problem.a, problem.b, problem.c).value();
  out.polynomial = utf8_of_cp437(rendered_text<ExactTerms>(Polynomial<Rational>{e.a, e.b, e.c}));
  const bool a_factored = factors_out(e);
  // The try flow's steps, the number to add and subtract in its two parts
  // (on paper the half is worth its own blank); the completed square is
  // the sheet's own last line.
  const auto add_blank = [&](TryStep step) {
    out.blanks.push_back({step, utf8_of_cp437(step_prompt(step, a_factored, false)),
                          rational_text(value_of(e, step))});
  };
  for (const TryStep step : steps_of(e)) {
    if (step == TryStep::completed_form) continue;
    const std::span<const TryStep> parts = parts_of(step);
    if (parts.empty()) {
      add_blank(step);
    } else {
      for (const TryStep part : parts) add_blank(part);
    }
  }
  out.completed_form =
      utf8_of_cp437(rendered_text<ExactTerms>(completed_square_of(e)));
  // The vertex (-h, k) of a(x + h)² + k, read off the completed square
  // (what_the_form_tells would work out the roots too, which the key
  // does not show: a twelfth of the sheet's time).
  out.vertex = "(" + rational_text(-e.half) + ", " + rational_text(e.constant) + ")";
  return out;
}

}  // namespace

Worksheet make_worksheet(const WorksheetOptions& options, std::uint64_t seed) {
  Worksheet sheet;
  sheet.seed = seed;
  sheet.answers = options.answers;
  sheet.per_page = options.per_page;
  for (const Problem& problem : generate_problems(seed, options.problems, options.level)) {
    sheet.problems.push_back(worksheet_problem(problem));
  }
  return sheet;
}

std::string levels_held(const std::vector<WorksheetProblem>& problems) {
  std::set<int> levels;
  for (const WorksheetProblem& p : problems) levels.insert(p.problem.level);
  if (levels.empty()) return "no level";
  if (levels.size() == 1) return "level " + std::to_string(*levels.begin());
  const int first = *levels.begin();
  const int last = *levels.rbegin();
  if (levels.size() >= 3 && static_cast<std::size_t>(last - first + 1) == levels.size()) {
    return "levels " + std::to_string(first) + " to " + std::to_string(last);
  }
  std::string text = "levels ";
  for (auto at = levels.begin(); at != levels.end(); ++at) {
    if (at != levels.begin()) text += std::next(at) == levels.end() ? " and " : ", ";
    text += std::to_string(*at);
  }
  return text;
}

std::string sheet_instructions(const Worksheet& sheet) {
  return "Write each f(x) as a(x + h)\xC2\xB2 + k: fill in the value of each step, then the "
         "completed square. Problems of " +
         levels_held(sheet.problems) + ".";
}

std::string seed_text(const Worksheet& sheet) { return "seed " + std::to_string(sheet.seed); }

std::string problem_heading(const WorksheetProblem& p, std::size_t number) {
  return "Problem " + std::to_string(number) + " (level " + std::to_string(p.problem.level) + ")";
}

std::string worksheet(const WorksheetOptions& options, std::uint64_t seed) {
  const Worksheet sheet = make_worksheet(options, seed);
  return options.format == WorksheetFormat::html ? worksheet_html(sheet) : worksheet_text(sheet);
}

}  // namespace cs
