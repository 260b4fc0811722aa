/*
 * Builds the two runs of an answer key as lambdas: one shows a problem worked through in a session
 * without keys, the other types its coefficients into a plain run.
 */
#include "app/answer_runs.hpp"

#include "app/session.hpp"
#include "console/text_keyboard.hpp"

namespace cs {

AnswerRuns answer_runs() {
  AnswerRuns runs;
  runs.worked = [](const Problem& problem) {
    TextKeyboard no_keys("");
    return run_headless(no_keys, [&problem](Session& session) {
      return session.run([&problem](Session& s) { s.practice_flow().show_worked(problem); });
    });
  };
  runs.typed = [](const Problem& problem) {
    TextKeyboard keys(typed_coefficients(problem));
    return run_headless(keys);
  };
  return runs;
}

}  // namespace cs
