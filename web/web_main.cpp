// The tutor's entry point in the web page: one whole run per call, of the
// flow the page names (web/page_link.hpp), on the page's display and
// keyboard; then the run's transcript and what the page's panels show for
// it. The page calls it again for a new problem.
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "app/session.hpp"
#include "web/expression_entry.hpp"
#include "web/lesson_result.hpp"
#include "web/page_link.hpp"
#include "web/panel_result.hpp"
#include "web/web_display.hpp"
#include "web/web_keyboard.hpp"
#include "web/worksheet_maker.hpp"

// `seed` names the practice problems: a whole number below
// page_seed_limit. Any other seed starts no run (status 2, as the program's
// refusal of a bad --seed); the page sends none.
extern "C" EMSCRIPTEN_KEEPALIVE int cs_web_run(int flow, double seed) {
  cs::web::WebDisplay display;
  cs::web::WebKeyboard keyboard;
  cs::TutorOptions options;
  options.exact_view_in_record = true;  // the panels show it
  cs::Session session(display, keyboard, options);
  if (flow == cs::web::page_flow_practice) {
    if (!(seed >= 0 && seed < static_cast<double>(cs::web::page_seed_limit) && std::floor(seed) == seed)) {
      return 2;
    }
    // Problem after problem from the seed: the panels have no one problem.
    const cs::RunRecord record = session.run_practice(static_cast<std::uint64_t>(seed));
    cs::web::page_set_transcript(record.transcript);
    cs::web::page_set_result("null");
    return record.status;
  }
  const cs::RunRecord record =
      flow == cs::web::page_flow_try ? session.run_try() : session.run();
  cs::web::page_set_transcript(record.transcript);
  cs::web::page_set_result(cs::web::panel_result(record, session.console().screen().width()));
  return record.status;
}

// The page's one-line entry: the three lines for the tutor's prompts, or
// why there are none (web/expression_entry.hpp). The text is kept until the
// next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cs_web_read_expression(const char* utf8) {
  static std::string json;
  json = cs::web::expression_entry(utf8 == nullptr ? "" : utf8);
  return json.c_str();
}

// The lesson of the sliders' a, b and c (web/lesson_result.hpp), kept until
// the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cs_web_explore(double a, double b, double c) {
  static std::string json;
  json = cs::web::explored_lesson(a, b, c);
  return json.c_str();
}

// The worksheet of the page's fields (web/worksheet_maker.hpp), kept until
// the next call; `level` empty for the levels in order.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cs_web_worksheet(const char* problems, const char* level,
                                                            const char* seed, const char* per_page,
                                                            int answers) {
  static std::string json;
  const auto text = [](const char* utf8) { return utf8 == nullptr ? "" : utf8; };
  json = cs::web::page_worksheet({text(problems), text(level), text(seed), text(per_page), answers != 0});
  return json.c_str();
}
