/*
 * Carries out one run and turns the way it ends into an exit status. The named runs differ only in
 * the body they hand to the general run, which opens the console, calls the body, maps exceptions
 * to a status and restores the display. run_session wraps this in a session that lives for a
 * single run, and run_headless supplies the display as well.
 */
#include "app/session.hpp"

#include <new>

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

int Session::run() {
  return run([](Session& session) { session.tutor().run_tutor(); });
}

int Session::run_try() {
  return run([](Session& session) { session.try_flow().run(); });
}

int Session::run_practice(std::uint64_t seed) {
  return run([seed](Session& session) { session.practice_flow().run(seed); });
}

int Session::run(const std::function<void(Session&)>& body) {
  const auto report = [&](const RuntimeErrorRaised& raised) {
    // Taking the pending error decides the number only; the location still comes from the
    // exception.
    const ErrorNumber pending = store_.take_pending_error();
    const ErrorNumber number = pending != error_none ? pending : raised.number;
    console_.restore_display();
    write_error_report(console_, number, raised.location);
    return exit_error;
  };
  console_.open_console();
  int status = exit_normal;
  try {
    body(*this);
  } catch (const ProgramEnd& end) {
    status = end.status;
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
  // After a reported error this is the second restore, so restore_display has to bear being called
  // twice.
  console_.restore_display();
  return status;
}

RunResult run_session(Display& display, Keyboard& keyboard, const RunChoice& choice) {
  Session session(display, keyboard);
  const int status = choice ? choice(session) : session.run();
  // The transcript is copied out here, while the session that recorded it still exists.
  return {status, session.transcript()};
}

RunResult run_headless(Keyboard& keyboard, const RunChoice& choice) {
  HeadlessDisplay display;
  return run_session(display, keyboard, choice);
}

}  // namespace cs
