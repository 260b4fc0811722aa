// The page's worksheet maker: the worksheet, and its key when asked, that
//   complete-square --worksheet N [--level L] --seed S [--per-page P]
//                   [--answers] --format html
// prints, from the page's fields read by the program's own argument reader
// and made by the same sheets functions; or, for each field the program
// would refuse, the words of its refusal.
//
//   {"style":"...","body":"..."}
//   {"refused":{"problems":"needs a number of problems from 1 to 100, not '0'"}}
//
// `style` is the text of the program's page's stylesheet and `body` the
// markup inside its <body>; `refused` names the fields ("problems",
// "level", "seed", "per_page") with the refusal's words after the option's
// name.
#pragma once

#include <string>

namespace cs::web {

// The fields as the program's arguments, UTF-8 (none null).
struct WorksheetFields {
  const char* problems;  // --worksheet N
  const char* level;     // --level L, or empty for the levels in order
  const char* seed;      // --seed S
  const char* per_page;  // --per-page P
  bool answers;          // --answers
};

std::string page_worksheet(const WorksheetFields& fields);

}  // namespace cs::web
