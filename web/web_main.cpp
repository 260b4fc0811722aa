// The tutor's entry point in the web page: one whole run per call, on the
// page's display and keyboard. The page calls it again for a new problem.
#include <emscripten.h>

#include "console/line_editor.hpp"
#include "console/screen.hpp"
#include "runtime/guarded_store.hpp"
#include "runtime/runtime_error.hpp"
#include "tutor/tutor.hpp"
#include "web/web_display.hpp"
#include "web/web_keyboard.hpp"

extern "C" EMSCRIPTEN_KEEPALIVE int cs_web_run() {
  cs::web::WebDisplay display;
  cs::web::WebKeyboard keyboard;
  cs::Console console(display);
  cs::LineEditor input(console, keyboard);
  cs::GuardedStore store;
  console.open_console();
  cs::Tutor tutor(console, input, store);
  return cs::run_program(console, store, [&] { tutor.run_tutor(); });
}
