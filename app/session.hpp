// One run of the tutor on a display and a keyboard: the one place where a
// run is wired. The program, the web page, the whole-run tests and the
// whole-run fuzz target all run through it.
//
// The session records the run's transcript whatever the display, and
// offers its keyboard the repaint: a keyboard that learns while it waits
// that the screen must be shown again (a signal asked for it) calls it.
//
// `run` opens the console, runs the tutor to its end and returns the run's
// record (lessons/run_record.hpp) with the exit status and the transcript.
// Every end of the run comes back here: the normal ends (done, a refusal, a
// step left unanswered) return their record from the flow; a run-time
// error (reported on the screen first; a pending arithmetic fault is
// reported in its place), exhausted text storage (error 14) and lost input
// unwind to here, and the record is then what the run had done so far,
// its outcome unfinished. The display is handed back on every path.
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
#include "lessons/run_record.hpp"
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
  RunRecord run();
  // The run of the try flow, in which the learner does each step.
  RunRecord run_try();
  // Practice from `seed`, problem after problem, without memory.
  RunRecord run_practice(std::uint64_t seed);
  // Practice as `setup` says: its seed, and the learner and store it keeps
  // the progress in.
  RunRecord run_practice(const PracticeSetup& setup);
  // Something else in place of the whole run (for tests): `body` runs once the console is open, and ends as
  // the whole run ends; the record's tutor part is the tutor's at the end.
  RunRecord run(const std::function<void(Session&)>& body);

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
  GuardedStore& store() { return store_; }
  const GuardedStore& store() const { return store_; }

 private:
  enum class Flow { usual, try_steps, practice };
  // `body` to its end, with the record of `flow` so far where it does not
  // return one.
  RunRecord run_flow(Flow flow, const std::function<RunRecord()>& body);
  RunRecord record_so_far(Flow flow) const;

  RecordingDisplay recording_;
  Keyboard& keyboard_;
  Console console_;
  LineEditor input_;
  GuardedStore store_;
  Tutor tutor_;
  TryFlow try_flow_;
  PracticeFlow practice_flow_;
};

// Which run a session makes: Session::run, run_try or run_practice.
using RunChoice = std::function<RunRecord(Session&)>;

// A whole run on this display and keyboard, the usual run unless `choice`
// says otherwise: its record.
RunRecord run_session(Display& display, Keyboard& keyboard, const RunChoice& choice = {},
                      TutorOptions options = {});
// The same without a terminal, its screen kept in memory.
RunRecord run_headless(Keyboard& keyboard, const RunChoice& choice = {},
                       TutorOptions options = {});

}  // namespace cs
