// The tutor's entry point in the web page: one whole run per call, of the
// flow the page names (web/page_link.hpp), on the page's display and
// keyboard; then the run's transcript and what the page's panels show for
// it. The page calls it again for a new problem.
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "app/session.hpp"
#include "lessons/learner_record_text.hpp"
#include "web/expression_entry.hpp"
#include "web/lesson_result.hpp"
#include "web/live_lesson.hpp"
#include "web/page_learner.hpp"
#include "web/page_link.hpp"
#include "web/panel_result.hpp"
#include "web/web_display.hpp"
#include "web/web_keyboard.hpp"
#include "web/worksheet_maker.hpp"

namespace {

// The page's learner for the next practice, as cs_web_learner last gave it.
struct PageLearner {
  std::string text;
  std::int64_t today = 0;
  bool remembers = false;
};
PageLearner page_learner_state;

// A string the page passed, empty for none.
const char* page_text(const char* utf8) { return utf8 == nullptr ? "" : utf8; }

}  // namespace

// The page's learner before practice: the text the page keeps (empty for
// none yet), today (days since 1970-01-01) and whether the page can keep
// anything (0: practice without memory). What comes back is the JSON of
// web/page_learner.hpp, kept until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cs_web_learner(const char* text, double today, int remembers) {
  static std::string json;
  PageLearner& learner = page_learner_state;
  learner.text = page_text(text);
  learner.today = today >= 0 && today <= static_cast<double>(cs::last_record_day)
                      ? static_cast<std::int64_t>(today)
                      : 0;
  learner.remembers = remembers != 0;
  json = cs::web::learner_json(cs::read_learner_text(learner.text), learner.today);
  return json.c_str();
}

// `seed` names the practice problems: a whole number below
// page_seed_limit. Any other seed starts no run (status 2, as the program's
// refusal of a bad --seed); the page sends none.
extern "C" EMSCRIPTEN_KEEPALIVE int cs_web_run(int flow, double seed) {
  cs::web::WebDisplay display;
  cs::web::WebKeyboard keyboard;
  cs::TutorOptions options;
  options.exact_view_in_record = true;  // the panels show it
  cs::Session session(display, keyboard, options);
  // Try and practice fill the lesson step by step as the learner works.
  cs::web::LiveLesson live;
  session.try_flow().watch(&live);
  if (flow == cs::web::page_flow_practice) {
    if (!(seed >= 0 && seed < static_cast<double>(cs::web::page_seed_limit) && std::floor(seed) == seed)) {
      return 2;
    }
    // Problem after problem from the seed, as the learner's progress says:
    // the panels have no one problem.
    const PageLearner& learner = page_learner_state;
    const std::unique_ptr<cs::LearnerStore> store =
        cs::web::page_learner_store(learner.text, learner.remembers, learner.today);
    cs::PracticeSetup setup;
    setup.seed = static_cast<std::uint64_t>(seed);
    setup.learner = std::string(cs::web::page_learner);
    setup.store = store.get();
    setup.today = learner.today;
    const cs::RunRecord record = session.run_practice(setup);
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
  json = cs::web::expression_entry(page_text(utf8));
  return json.c_str();
}

// What the reader made of an answer typed in the lesson for the completed
// square (web/expression_entry.hpp), kept until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cs_web_preview_expression(const char* utf8) {
  static std::string json;
  json = cs::web::expression_preview(page_text(utf8));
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
  json = cs::web::page_worksheet(
      {page_text(problems), page_text(level), page_text(seed), page_text(per_page), answers != 0});
  return json.c_str();
}
