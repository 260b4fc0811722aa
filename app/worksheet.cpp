/*
 * Turns practice options and a seed into a printable worksheet. `worksheet` has `make_worksheet`
 * generate the problems and gather the texts of each, then hands the finished sheet to the writer
 * of the chosen format. Those texts come from the tutor's own code: headless sessions give the
 * exact rows and the transcript, the try steps give the prompts.
 */
#include "app/worksheet.hpp"

#include "app/session.hpp"
#include "console/cp437.hpp"
#include "console/text_keyboard.hpp"
#include "lessons/try_flow.hpp"
#include "tutor/try_steps.hpp"

namespace cs {
namespace {

// The problem worked in exact fractions, as practice shows its first
// problem: the polynomial first, then the blocks and the completed form.
std::string exact_rows(const Problem& problem) {
  TextKeyboard no_keys("");
  return run_headless(
             no_keys,
             [&problem](Session& run) {
               return run.run([&problem](Session& s) { s.practice_flow().show_worked(problem); });
             })
      .transcript;
}

WorksheetProblem worksheet_problem(const Problem& problem, bool answers) {
  WorksheetProblem out;
  out.problem = problem;
  // Needed even without answers, because the first row is the polynomial; `out.exact` is then left
  // empty.
  const std::string exact = exact_rows(problem);
  const std::size_t first_row_end = exact.find('\n');
  // Without a '\n', `first_row_end` is npos and the whole text is taken.
  out.polynomial = exact.substr(0, first_row_end);
  // Relies on every problem passed in having an exact derivation, as value() does not handle its
  // absence here.
  const ExactDerivation e = derive_exactly(problem.a, problem.b, problem.c).value();
  for (const TryStep step : steps_of(e)) {
    // The prompt arrives in CP437, where "²" is the single byte 0xFD; the sheet holds UTF-8, where
    // it is C2 B2.
    out.prompts.push_back(utf8_of_cp437(step_prompt(step, factors_out(e), false)));
  }
  if (answers) {
    out.exact = exact;
    // A second headless run, the usual one, with the coefficients as its only input: 1, -2 and -1
    // are typed as "1\n-2\n-1\n".
    TextKeyboard keys(typed_coefficients(problem));
    out.transcript = run_headless(keys).transcript;
  }
  return out;
}

}  // namespace

std::string typed_coefficients(const Problem& problem) {
  return problem.a_text + "\n" + problem.b_text + "\n" + problem.c_text + "\n";
}

Worksheet make_worksheet(const PracticeOptions& options, std::uint64_t seed) {
  Worksheet sheet;
  sheet.seed = seed;
  sheet.level = options.level;
  sheet.answers = options.answers;
  for (const Problem& problem : generate_problems(seed, options.problems, options.level)) {
    sheet.problems.push_back(worksheet_problem(problem, options.answers));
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

std::string worksheet(const PracticeOptions& options, std::uint64_t seed) {
  const Worksheet sheet = make_worksheet(options, seed);
  return options.format == WorksheetFormat::html ? worksheet_html(sheet) : worksheet_text(sheet);
}

}  // namespace cs
