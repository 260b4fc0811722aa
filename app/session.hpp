// One run of the tutor on a display and a keyboard: the one place where a
// run is wired. The program, the web page, the whole-run tests and the
// whole-run fuzz target all run through it.
//
// The session records the run's transcript whatever the display, and
// offers its keyboard the repaint: a keyboard that learns while it waits
// that the screen must be shown again (a signal asked for it) calls it.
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
#include "console/recording_display.hpp"
#include "runtime/guarded_store.hpp"
#include "lessons/practice_flow.hpp"
#include "lessons/try_flow.hpp"
#include "tutor/tutor.hpp"

namespace cs {

class Session {
 public:
  Session(Display& display, Keyboard& keyboard, TutorOptions options = {});
  ~Session();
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

  // Shows the whole screen on the display again.
  void repaint() { recording_.show(console_.screen()); }
  // The run so far as UTF-8 text: every row that scrolled off since the
  // last clear, then the screen down to its last row that is not blank.
  std::string transcript() const { return recording_.transcript(console_.screen()); }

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
  RecordingDisplay recording_;
  Keyboard& keyboard_;
  Console console_;
  LineEditor input_;
  GuardedStore store_;
  Tutor tutor_;
  TryFlow try_flow_;
  PracticeFlow practice_flow_;
};

struct RunResult {
  int status;
  std::string transcript;  // what a run without a terminal writes to standard output
};
// Which run a session makes: Session::run, run_try or run_practice.
using RunChoice = std::function<int(Session&)>;

// A whole run on this display and keyboard, the usual run unless `choice`
// says otherwise: its exit status and its transcript.
RunResult run_session(Display& display, Keyboard& keyboard, const RunChoice& choice = {});
// The same without a terminal, its screen kept in memory.
RunResult run_headless(Keyboard& keyboard, const RunChoice& choice = {});

}  // namespace cs
