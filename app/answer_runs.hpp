// The runs a worksheet's answer key shows (sheets/worksheet.hpp), each a
// headless session of its own.
#pragma once

#include "sheets/worksheet.hpp"

namespace cs {

AnswerRuns answer_runs();

}  // namespace cs
