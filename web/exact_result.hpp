// What the page's panels show for a finished run: the JSON result of the
// run (as --json writes it, without the transcript rows, which the page
// has) and the exact view (the "Exactly:" block that --exact adds after the
// transcript), made by running the same three lines again, headless, with
// the exact view on. The page's own screen stays the default run's.
#pragma once

#include <string>

#include "lessons/run_record.hpp"

namespace cs::web {

struct ExactResult {
  std::string json;
  // The --exact run's transcript (UTF-8), the same rows as the default
  // run's with the exact view after them; empty where the run has no exact
  // view (a refusal of b = 0 or a = 0, an unfinished run).
  std::string exact_transcript;
};

ExactResult exact_result(const RunRecord& record, int width);

}  // namespace cs::web
