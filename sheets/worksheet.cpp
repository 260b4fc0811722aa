#include "sheets/worksheet.hpp"

#include "console/cp437.hpp"
#include "lessons/practice_flow.hpp"
#include "lessons/try_flow.hpp"
#include "tutor/try_steps.hpp"

namespace cs {
namespace {

WorksheetProblem worksheet_problem(const Problem& problem, bool answers, const AnswerRuns& runs) {
  WorksheetProblem out;
  out.problem = problem;
  const ExactDerivation e = derive_exactly(problem.a, problem.b, problem.c).value();
  out.polynomial = utf8_of_cp437(polynomial_text(e));
  for (const TryStep step : steps_of(e)) {
    out.prompts.push_back(utf8_of_cp437(step_prompt(step, factors_out(e), false)));
  }
  if (answers) {
    out.exact = runs.worked(problem).transcript;
    out.transcript = runs.typed(problem).transcript;
  }
  return out;
}

}  // namespace

std::string typed_coefficients(const Problem& problem) {
  return problem.a_text + "\n" + problem.b_text + "\n" + problem.c_text + "\n";
}

Worksheet make_worksheet(const WorksheetOptions& options, std::uint64_t seed,
                         const AnswerRuns& runs) {
  Worksheet sheet;
  sheet.seed = seed;
  sheet.level = options.level;
  sheet.answers = options.answers;
  for (const Problem& problem : generate_problems(seed, options.problems, options.level)) {
    sheet.problems.push_back(worksheet_problem(problem, options.answers, runs));
  }
  return sheet;
}

std::string sheet_instructions(const Worksheet& sheet) {
  return "Write each f(x) as a(x + h)\xC2\xB2 + k: fill in the value of each step, then the "
         "completed square. Problems of " +
         (sheet.level ? "level " + std::to_string(*sheet.level) : std::string("levels 1 to 6")) +
         ".";
}

std::string problem_heading(const WorksheetProblem& p, std::size_t number) {
  return "Problem " + std::to_string(number) + " (level " + std::to_string(p.problem.level) + ")";
}

std::string answer_heading(const WorksheetProblem& p, std::size_t number) {
  const Problem& q = p.problem;
  return problem_heading(p, number) + ": a = " + q.a_text + ", b = " + q.b_text +
         ", c = " + q.c_text;
}

std::string transcript_heading(const Problem& p) {
  return "The tutor's transcript, with " + p.a_text + ", " + p.b_text + " and " + p.c_text +
         " typed:";
}

std::string worksheet(const WorksheetOptions& options, std::uint64_t seed,
                      const AnswerRuns& runs) {
  const Worksheet sheet = make_worksheet(options, seed, runs);
  return options.format == WorksheetFormat::html ? worksheet_html(sheet) : worksheet_text(sheet);
}

}  // namespace cs
