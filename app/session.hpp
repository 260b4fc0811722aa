// One run of the tutor on a display and a keyboard: the one place where a
// run is wired. The program, the whole-run tests and the whole-run fuzz
// target all run through it.
//
// `run` opens the console, runs the tutor to its end and returns the exit
// status. Every end of the run comes back here: the normal end, a refusal,
// a run-time error (reported on the screen first; a pending arithmetic
// fault is reported in its place), exhausted text storage (error 14) and
// lost input. The display is handed back on every path.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "console/console.hpp"
#include "console/display.hpp"
#include "console/keyboard.hpp"
#include "console/line_editor.hpp"
#include "runtime/guarded_store.hpp"
#include "tutor/practice_flow.hpp"
#include "tutor/try_flow.hpp"
#include "tutor/tutor.hpp"

namespace cs {

class Session {
 public:
  Session(Display& display, Keyboard& keyboard, TutorOptions options = {})
      : console_(display),
        input_(console_, keyboard),
        tutor_(console_, input_, store_, options),
        try_flow_(tutor_, console_, input_),
        practice_flow_(tutor_, try_flow_, console_, input_) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The whole run, from the title to "DONE" or a refusal.
  int run();
  // The run of the try flow, in which the learner does each step.
  int run_try();
  // Practice from `seed`, problem after problem.
  int run_practice(std::uint64_t seed);
  // Something else in place of the whole run (for tests): `body` runs once
  // the console is open, and ends as the whole run ends.
  int run(const std::function<void(Session&)>& body);

  Console& console() { return console_; }
  const Console& console() const { return console_; }
  const LineEditor& input() const { return input_; }
  Tutor& tutor() { return tutor_; }
  const Tutor& tutor() const { return tutor_; }
  TryFlow& try_flow() { return try_flow_; }
  const TryFlow& try_flow() const { return try_flow_; }
  PracticeFlow& practice_flow() { return practice_flow_; }
  GuardedStore& store() { return store_; }
  const GuardedStore& store() const { return store_; }

 private:
  Console console_;
  LineEditor input_;
  GuardedStore store_;
  Tutor tutor_;
  TryFlow try_flow_;
  PracticeFlow practice_flow_;
};

// A whole run on this display and keyboard; returns the exit status.
int run_session(Display& display, Keyboard& keyboard, bool learner_steps = false);

struct HeadlessRun {
  int status;
  std::string transcript;  // what a run without a terminal writes to standard output
};
// Which run a session makes: Session::run, run_try or run_practice.
using RunChoice = std::function<int(Session&)>;
// A whole run without a terminal, its screen kept in memory; the usual run
// unless `choice` says otherwise.
HeadlessRun run_headless(Keyboard& keyboard, const RunChoice& choice = {});

}  // namespace cs
