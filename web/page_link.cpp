/*
 * Carries calls from C++ to the page's script: the public functions reduce text and flags to
 * pointers and integers, and the imports rebuild strings and booleans from them.
 */
#include "web/page_link.hpp"

#include <emscripten.h>

// Each import forwards to the `page` object the script passed in when it
// created the module.

EM_JS(int, cs_page_width, (), { return Module.page.width(); });
// A string_view need not end in a zero byte, so the length bounds the read. It counts bytes, not
// characters: "x²" has length 3. UTF8ToString makes a script string of its own, so the pointer
// need last only for the call.
EM_JS(void, cs_page_set_row, (int row, const char* text, int length),
      { Module.page.setRow(row, UTF8ToString(text, length)); });
EM_JS(void, cs_page_scroll, (), { Module.page.scrollTextArea(); });
EM_JS(void, cs_page_clear, (), { Module.page.clear(); });
EM_JS(void, cs_page_set_cursor, (int row, int col, int visible),
      { Module.page.setCursor(row, col, visible !== 0); });
EM_JS(void, cs_page_set_transcript, (const char* text, int length),
      { Module.page.setTranscript(UTF8ToString(text, length)); });
EM_JS(void, cs_page_set_result, (const char* json, int length),
      { Module.page.setResult(UTF8ToString(json, length)); });
EM_JS(void, cs_page_lesson_event, (const char* json, int length),
      { Module.page.lessonEvent(UTF8ToString(json, length)); });
// The await suspends the calling C++ stack until the promise settles; the number it gives is then
// returned, with the callers' locals intact.
EM_ASYNC_JS(int, cs_page_next_key, (), { return await Module.page.nextKey(); });

namespace cs::web {

int page_width() { return cs_page_width(); }

void page_set_row(int row, std::string_view utf8) {
  cs_page_set_row(row, utf8.data(), static_cast<int>(utf8.size()));
}

void page_scroll_text_area() { cs_page_scroll(); }
void page_clear() { cs_page_clear(); }

void page_set_cursor(int row, int col, bool visible) {
  cs_page_set_cursor(row, col, visible ? 1 : 0);
}

void page_set_transcript(std::string_view utf8) {
  cs_page_set_transcript(utf8.data(), static_cast<int>(utf8.size()));
}

void page_set_result(std::string_view json) {
  cs_page_set_result(json.data(), static_cast<int>(json.size()));
}

void page_lesson_event(std::string_view json) {
  cs_page_lesson_event(json.data(), static_cast<int>(json.size()));
}

int page_next_key() { return cs_page_next_key(); }

}  // namespace cs::web
