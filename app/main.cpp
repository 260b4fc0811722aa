// Program entry: arguments, the choice of display and keyboard, and the run.
//
// With a controlling terminal the screen is the terminal and nothing goes
// to standard output. Without one (cron, CI, setsid) the screen is kept in
// memory and its transcript is written to standard output at the end. Keys
// come from the terminal when standard input is the terminal, and from
// standard input, byte by byte, when it is not.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "app/session.hpp"
#include "console/console.hpp"
#include "console/headless_display.hpp"
#include "console/keyboard.hpp"
#include "console/piped_keyboard.hpp"
#include "runtime/extended.hpp"
#include "runtime/program_end.hpp"
#include "terminal/terminal_display.hpp"
#include "terminal/terminal_keyboard.hpp"
#include "terminal/terminal_session.hpp"

namespace {

constexpr const char* usage_line = "Usage: complete-square [--help | --version]\n";

constexpr const char* help_text =
    "Usage: complete-square [--help | --version]\n"
    "\n"
    "Shows, step by step, how to complete the square for\n"
    "f(x) = ax\xC2\xB2 + bx + c. Type each coefficient and press Enter:\n"
    "a number (2, -1.5, .5, 1E3), a fraction (3/4), or &H, &O or &B\n"
    "with hexadecimal, octal or binary digits; other text reads as 0.\n"
    "\n"
    "Editing keys:\n"
    "  Backspace, Ctrl-H, Left arrow   erase the last character\n"
    "  Esc                             erase the whole line\n"
    "  Enter                           finish the line\n"
    "A line holds up to 255 characters. Any other key, control keys\n"
    "included, is typed as a character; function keys and the other\n"
    "arrows type an empty cell.\n"
    "\n"
    "Needs a terminal of at least 40x24 (80 columns for the full width).\n"
    "Without a controlling terminal, keys come from standard input and\n"
    "the whole transcript goes to standard output as UTF-8 text:\n"
    "  printf '1\\n6\\n5\\n' | setsid -w complete-square\n"
    "\n"
    "Exit status: 0 at the end of a run, 1 after an error report or when\n"
    "the terminal cannot be used, 2 for an unknown argument.\n";

int run_on_terminal(cs::TerminalSession& session, bool keys_from_terminal) {
  cs::TerminalDisplay display(session);
  // A stop, a continue or a size change is dealt with while the program
  // waits; a repaint it asks for is made at once.
  const cs::Session* run = nullptr;
  cs::WakeWatch wake{session.wake_fd(), [&] {
                       session.attend();
                       if (run != nullptr) display.show(run->console().screen());
                     }};
  std::unique_ptr<cs::Keyboard> keyboard;
  if (keys_from_terminal) {
    cs::TerminalKeyOptions options;
    if (session.typed_ahead_enter_is_lf()) options.typed_ahead = session.typed_ahead();
    keyboard = std::make_unique<cs::TerminalKeyboard>(session.fd(), std::move(wake), options);
  } else {
    keyboard = std::make_unique<cs::PipedKeyboard>(STDIN_FILENO, std::move(wake));
  }
  cs::Session session_run(display, *keyboard);
  run = &session_run;
  return session_run.run();
}

int run_headless() {
  cs::HeadlessDisplay display;
  cs::PipedKeyboard keyboard(STDIN_FILENO);
  cs::Session run(display, keyboard);
  const int status = run.run();
  const std::string transcript = display.transcript(run.console().screen());
  std::fwrite(transcript.data(), 1, transcript.size(), stdout);
  return status;
}

constexpr char out_of_memory_line[] = "complete-square: out of memory\n";

// std::terminate without an exception in flight happens here only when
// memory is so short that not even the exception for it can be made.
[[noreturn]] void on_terminate() {
  cs::give_back_terminal_now();
  if (std::current_exception() == nullptr) {
    [[maybe_unused]] ssize_t n =
        ::write(STDERR_FILENO, out_of_memory_line, sizeof out_of_memory_line - 1);
    ::_exit(cs::exit_error);
  }
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  std::set_terminate(on_terminate);
  if (argc > 1) {
    const std::string arg = argv[1];
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
      std::fputs(help_text, stdout);
      return cs::exit_normal;
    }
    if (argc == 2 && arg == "--version") {
      std::printf("complete-square %s (arithmetic: %s)\n", CS_VERSION,
                  cs::extended_arithmetic_name());
      return cs::exit_normal;
    }
    std::fprintf(stderr,
                 "complete-square: unknown argument '%s'\n%s"
                 "Try 'complete-square --help' for the editing keys and the number forms.\n",
                 argv[1], usage_line);
    return cs::exit_usage;
  }

  std::unique_ptr<cs::TerminalSession> session;
  try {
    session = cs::TerminalSession::open_controlling();
    if (!session) return run_headless();
    if (const auto refusal = cs::terminal_refusal(session->size(), std::getenv("TERM"))) {
      std::fprintf(stderr, "%s\n", refusal->c_str());
      return cs::exit_error;
    }
    const bool keys_from_terminal = ::isatty(STDIN_FILENO) != 0;
    // Keys from elsewhere: the terminal's own interrupt, quit and suspend
    // keys must still work.
    session->keep_signal_keys(!keys_from_terminal);
    session->take_over();
    return run_on_terminal(*session, keys_from_terminal);
  } catch (const cs::TerminalSetupError& failure) {
    std::fprintf(stderr, "%s\n", failure.message.c_str());
    return cs::exit_error;
  } catch (const std::bad_alloc&) {
    session.reset();  // the terminal back before the message
    std::fputs(out_of_memory_line, stderr);
    return cs::exit_error;
  }
}
