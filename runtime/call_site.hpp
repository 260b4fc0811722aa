// The place in the program from which a run-time error is raised.
//
// Used as a default argument, `CallSite::current()` names the caller's file
// and line, like std::source_location, which not every compiler we build
// with supports together with our standard library.
#pragma once

namespace cs {

struct CallSite {
  const char* file;
  unsigned line;

  static constexpr CallSite current(const char* file = __builtin_FILE(),
                                    unsigned line = __builtin_LINE()) {
    return {file, line};
  }
};

}  // namespace cs
