// The calls between the tutor's WebAssembly module and the page's script.
//
// The page's script (page/page.js) hands the module an object `page` when it
// creates it; these functions are the module's side of that object. Rows and
// columns are counted from 1, as on the console.
#pragma once

#include <string_view>

namespace cs::web {

// The flows a run may take (the argument of cs_web_run): the tutor shows
// every step, the learner works out each step (--try), or practice from a
// seed (--practice --seed).
inline constexpr int page_flow_show = 0;
inline constexpr int page_flow_try = 1;
inline constexpr int page_flow_practice = 2;

// The console's width for this run, chosen by the page from the viewport:
// 80, or 40 where 80 columns would not be readable.
int page_width();

// Row `row` (1..25) now shows this UTF-8 text, one glyph per cell.
void page_set_row(int row, std::string_view utf8);
// Rows 2 to 24 move up one row; row 24 becomes blank; row 25 stays.
void page_scroll_text_area();
// Every row becomes blank.
void page_clear();
// Where the cursor is shown, or that it is not shown.
void page_set_cursor(int row, int col, bool visible);
// The run's transcript as the headless display writes it (UTF-8).
void page_set_transcript(std::string_view utf8);
// What the panels show once the run is over: the run's JSON result and the
// transcript of the same lines with the exact view (empty without one).
void page_set_result(std::string_view json, std::string_view exact_transcript);

// Waits for the page's next key without blocking the browser: the module is
// built with Asyncify, which unwinds the stack here and rewinds it when the
// page's promise settles. What comes back is a page key:
inline constexpr int page_key_cancelled = -1;     // the run is to stop
inline constexpr int page_key_character = 0x10000;  // + a Unicode code point
// and otherwise a 16-bit key code (Backspace, Enter, Esc, Left arrow, a
// control character, or a key without a character).
int page_next_key();

}  // namespace cs::web
