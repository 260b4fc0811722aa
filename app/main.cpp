// Program entry: arguments, the choice of display and keyboard, and the run.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "console/headless_display.hpp"
#include "console/keyboard.hpp"
#include "console/line_editor.hpp"
#include "console/screen.hpp"
#include "runtime/extended.hpp"
#include "runtime/guarded_store.hpp"
#include "runtime/runtime_error.hpp"
#include "tutor/tutor.hpp"

namespace {

constexpr const char* usage_text =
    "Usage: complete-square [--help | --version]\n"
    "\n"
    "Shows, step by step, how to complete the square for\n"
    "f(x) = ax\xC2\xB2 + bx + c. Type each coefficient and press Enter.\n";

// Temporary: every byte of standard input is a key; end of input is Enter.
class StdinKeyboard final : public cs::Keyboard {
 public:
  cs::KeyCode next_key() override {
    unsigned char byte;
    if (::read(STDIN_FILENO, &byte, 1) != 1) return cs::key_enter;
    if (byte == '\n') return cs::key_enter;
    return byte;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string arg = argv[1];
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
      std::fputs(usage_text, stdout);
      return cs::exit_normal;
    }
    if (argc == 2 && arg == "--version") {
      std::printf("complete-square %s (arithmetic: %s)\n", CS_VERSION,
                  cs::extended_arithmetic_name());
      return cs::exit_normal;
    }
    std::fprintf(stderr, "complete-square: unknown argument '%s'\n\n%s", argv[1], usage_text);
    return cs::exit_usage;
  }

  cs::HeadlessDisplay display;
  cs::Console console(display);
  StdinKeyboard keyboard;
  cs::LineEditor input(console, keyboard);
  cs::GuardedStore store;
  console.open_console();
  cs::Tutor tutor(console, input, store);
  const int status = cs::run_program(console, store, [&] { tutor.run_tutor(); });
  const std::string transcript = display.transcript(console.screen());
  std::fwrite(transcript.data(), 1, transcript.size(), stdout);
  return status;
}
