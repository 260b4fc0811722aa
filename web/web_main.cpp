// The tutor's entry point in the web page: one whole run per call, of the
// flow the page names (web/page_link.hpp), on the page's display and
// keyboard, then what the page's panels show for it. The page calls it
// again for a new problem.
#include <emscripten.h>

#include "app/session.hpp"
#include "web/exact_result.hpp"
#include "web/page_link.hpp"
#include "web/web_display.hpp"
#include "web/web_keyboard.hpp"

extern "C" EMSCRIPTEN_KEEPALIVE int cs_web_run(int flow) {
  cs::web::WebDisplay display;
  cs::web::WebKeyboard keyboard;
  cs::Session session(display, keyboard);
  const bool tried = flow == cs::web::page_flow_try;
  const int status = tried ? session.run_try() : session.run();
  const cs::web::ExactResult result =
      cs::web::exact_result(session.tutor(), session.console().screen().width(),
                            tried ? &session.try_flow().outcome() : nullptr);
  cs::web::page_set_result(result.json, result.exact_transcript);
  return status;
}
