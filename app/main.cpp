// Program entry: arguments, the choice of display and keyboard, and the run.
//
// With a controlling terminal the screen is the terminal; when standard
// output is not that terminal, the run's whole transcript is also written
// to standard output at the end. Without one (cron, CI, setsid) the screen
// is kept in memory and its transcript is written to standard output at
// the end. Keys come from the terminal when standard input is the terminal,
// and from standard input, byte by byte, when it is not. Every write to
// standard output is checked (app/output.hpp).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/arguments.hpp"
#include "app/output.hpp"
#include "app/session.hpp"
#include "console/console.hpp"
#include "console/headless_display.hpp"
#include "console/keyboard.hpp"
#include "console/piped_keyboard.hpp"
#include "console/recording_display.hpp"
#include "runtime/program_end.hpp"
#include "terminal/terminal_display.hpp"
#include "terminal/terminal_keyboard.hpp"
#include "terminal/terminal_session.hpp"

namespace {

// The run on the terminal; the transcript goes to standard output as well
// when that is not the terminal.
int run_on_terminal(cs::TerminalSession& session) {
  cs::TerminalDisplay terminal_display(session);
  cs::RecordingDisplay display(terminal_display);
  // A repaint asked for by a signal is made while the program waits.
  const cs::Session* run = nullptr;
  cs::WakeWatch wake{session.wake_fd(), [&] {
                       session.drain_wake();
                       if (run != nullptr) display.show(run->console().screen());
                     }};
  std::unique_ptr<cs::Keyboard> keyboard;
  if (::isatty(STDIN_FILENO) != 0) {
    keyboard = std::make_unique<cs::TerminalKeyboard>(session.fd(), std::move(wake));
  } else {
    keyboard = std::make_unique<cs::PipedKeyboard>(STDIN_FILENO, std::move(wake));
  }
  cs::Session session_run(display, *keyboard);
  run = &session_run;
  const int status = session_run.run();
  if (cs::standard_output_is_the_terminal()) return status;
  return cs::write_standard_output(display.transcript(session_run.console().screen()), status);
}

int run_headless() {
  cs::HeadlessDisplay display;
  cs::PipedKeyboard keyboard(STDIN_FILENO);
  cs::Session run(display, keyboard);
  const int status = run.run();
  return cs::write_standard_output(display.transcript(run.console().screen()), status);
}

// --help, --version or the refusal of an unknown argument.
int answer_arguments(const cs::Arguments& arguments) {
  switch (arguments.request) {
    case cs::Request::help:
      return cs::write_standard_output(cs::help_text(), cs::exit_normal);
    case cs::Request::version:
      return cs::write_standard_output(cs::version_text(), cs::exit_normal);
    case cs::Request::unknown_argument:
    case cs::Request::run:
      break;
  }
  std::fputs(cs::unknown_argument_text(arguments.unknown).c_str(), stderr);
  return cs::exit_usage;
}

}  // namespace

int main(int argc, char** argv) {
  cs::hold_standard_output();
  const cs::Arguments arguments = cs::parse_arguments(argc, argv);
  if (arguments.request != cs::Request::run) return answer_arguments(arguments);

  const std::unique_ptr<cs::TerminalSession> session = cs::TerminalSession::open_controlling();
  if (!session) return run_headless();
  if (const auto refusal = cs::terminal_refusal(session->size(), std::getenv("TERM"))) {
    std::fprintf(stderr, "%s\n", refusal->c_str());
    return cs::exit_error;
  }
  return run_on_terminal(*session);
}
