// The tutor's entry point in the web page: one whole run per call, on the
// page's display and keyboard. The page calls it again for a new problem.
#include <emscripten.h>

#include "app/session.hpp"
#include "web/page_link.hpp"
#include "web/web_display.hpp"
#include "web/web_keyboard.hpp"

extern "C" EMSCRIPTEN_KEEPALIVE int cs_web_run() {
  cs::web::WebDisplay display;
  cs::web::WebKeyboard keyboard;
  const cs::RunResult run = cs::run_session(display, keyboard);
  cs::web::page_set_transcript(run.transcript);
  return run.status;
}
