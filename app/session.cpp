#include "app/session.hpp"

#include <new>
#include <optional>
#include <utility>

#include "app/error_report.hpp"
#include "console/headless_display.hpp"
#include "runtime/program_end.hpp"

namespace cs {

Session::Session(Display& display, Keyboard& keyboard, TutorOptions options)
    : recording_(display),
      keyboard_(keyboard),
      console_(recording_),
      input_(console_, keyboard),
      tutor_(console_, input_, store_, options),
      try_flow_(tutor_, console_, input_),
      practice_flow_(tutor_, try_flow_, console_, input_) {
  // The callback holds this, so the session must stay at one address and withdraw the callback
  // before it dies.
  keyboard_.offer_repaint([this] { repaint(); });
}

// The keyboard is only referenced and can outlive the session; the empty function replaces the one
// that would call into a destroyed object.
Session::~Session() { keyboard_.offer_repaint({}); }

RunRecord Session::run() {
  return run_flow(Flow::usual, [this] { return record_of(tutor_.run_tutor()); });
}

RunRecord Session::run_try() {
  return run_flow(Flow::try_steps, [this] { return try_flow_.run(); });
}

RunRecord Session::run_practice(std::uint64_t seed) {
  PracticeSetup setup;
  setup.seed = seed;
  return run_practice(setup);
}

RunRecord Session::run_practice(const PracticeSetup& setup) {
  return run_flow(Flow::practice, [this, &setup] { return practice_flow_.run(setup); });
}

RunRecord Session::run(const std::function<void(Session&)>& body) {
  return run_flow(Flow::usual, [this, &body] {
    body(*this);
    return record_so_far(Flow::usual);
  });
}

RunRecord Session::record_so_far(Flow flow) const {
  switch (flow) {
    case Flow::try_steps: return try_flow_.record();
    case Flow::practice: return practice_flow_.record();
    case Flow::usual: break;
  }
  return record_of(tutor_.record());
}

RunRecord Session::run_flow(Flow flow, const std::function<RunRecord()>& body) {
  const auto report = [&](const RuntimeErrorRaised& raised) {
    const ErrorNumber pending = store_.take_pending_error();
    const ErrorNumber number = pending != error_none ? pending : raised.number;
    console_.restore_display();
    write_error_report(console_, number, raised.location);
    return exit_error;
  };
  console_.open_console();
  std::optional<RunRecord> ended;
  int status = exit_normal;
  try {
    ended = body();
  } catch (const RuntimeErrorRaised& raised) {
    status = report(raised);
  } catch (const std::bad_alloc&) {
    // Texts are the only storage that grows during a run.
    status = report(RuntimeErrorRaised{error_text_storage_full, 0});
  } catch (const InputLost&) {
    // The terminal went away under the line editor: end quietly.
    status = exit_error;
  } catch (...) {
    // Not an end this program knows: give the terminal back before the
    // exception goes on to end the process.
    console_.restore_display();
    throw;
  }
  console_.restore_display();
  // A run cut short keeps what it had done so far, its outcome unfinished
  // unless it was already over when the error came.
  RunRecord record = ended ? std::move(*ended) : record_so_far(flow);
  record.status = status;
  record.transcript = transcript();
  return record;
}

RunRecord run_session(Display& display, Keyboard& keyboard, const RunChoice& choice,
                      TutorOptions options) {
  Session session(display, keyboard, options);
  return choice ? choice(session) : session.run();
}

RunRecord run_headless(Keyboard& keyboard, const RunChoice& choice, TutorOptions options) {
  HeadlessDisplay display;
  return run_session(display, keyboard, choice, options);
}

}  // namespace cs
