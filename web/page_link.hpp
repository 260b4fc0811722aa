// The calls between the tutor's WebAssembly module and the page's script.
//
// The page's script (page/module_link.mjs) hands the module an object `page`
// when it creates it; these functions are the module's side of that object.
// Rows and columns are counted from 1, as on the console.
//
// The page's script takes its flow codes, page keys and seed limit from the
// `inline constexpr` definitions here and in console/keyboard.hpp: the
// build writes them into its constants module (page_constants.py).
#pragma once

#include <cstdint>
#include <string_view>

namespace cs::web {

// The flows a run may take (the argument of cs_web_run): the tutor shows
// every step, the learner works out each step (--try), or practice from a
// seed (--practice --seed).
inline constexpr int page_flow_show = 0;
inline constexpr int page_flow_try = 1;
inline constexpr int page_flow_practice = 2;

// Practice seeds on the page are whole numbers below 2^53, the integers a
// page's number holds exactly (the program's --seed takes any below 2^64).
inline constexpr std::uint64_t page_seed_limit = std::uint64_t{1} << 53;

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
// What the panels show once the run is over, as JSON (web/panel_result.hpp;
// null for practice).
void page_set_result(std::string_view json);
// One event of the lesson filled as the learner works, as JSON
// (web/live_lesson.hpp), the moment it happens.
void page_lesson_event(std::string_view json);

// Waits for the page's next key without blocking the browser: the module is
// built with Asyncify, which unwinds the stack here and rewinds it when the
// page's promise settles. What comes back is a page key:
inline constexpr int page_key_cancelled = -1;     // the run is to stop
inline constexpr int page_key_character = 0x10000;  // + a Unicode code point
// and otherwise a 16-bit key code (Backspace, Enter, Esc, Left arrow, a
// control character, or a key without a character).
int page_next_key();

}  // namespace cs::web
