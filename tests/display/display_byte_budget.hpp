// How many bytes the terminal display may send for each console operation
// of the display tests: the figures of today's output, as ceilings. Fewer
// bytes are always welcome; more is a regression of the optimiser. What the
// bytes must achieve is checked on the emulator's screen, never by their
// exact value.
#pragma once

#include <cstddef>

namespace cs::budget {

// Opening: what an earlier program may have left set put right (scrolling
// region, origin mode, margins, character set), the pen (SGR 0;37;40) and
// the cursor hidden.
inline constexpr std::size_t open = 34;
// Clearing: one erase of the whole terminal.
inline constexpr std::size_t clear = 4;
// A short text at the top left after a clear (cursor move and two glyphs).
inline constexpr std::size_t first_text = 8;
// Three bytes at a position the terminal's cursor is not at.
inline constexpr std::size_t text_after_move = 9;
// One byte where the terminal's cursor already stands.
inline constexpr std::size_t text_in_place = 1;
// Two code page 437 bytes shown as two-byte UTF-8 glyphs after a move.
inline constexpr std::size_t glyphs_after_move = 10;
// One changed cell of four written again.
inline constexpr std::size_t one_changed_cell = 7;
// Three glyphs at the start of the next row (CR LF instead of a move).
inline constexpr std::size_t next_row_glyphs = 9;
// Four changed cells of sixteen, with a short unchanged run between two of
// them sent again and a long one jumped over.
inline constexpr std::size_t scattered_changes = 13;
// Scrolling rows 1 to 24 once: region, cursor to row 24, LF, region reset.
inline constexpr std::size_t scroll = 19;
// A short text on row 24 after a scroll.
inline constexpr std::size_t text_after_scroll = 10;
// Scrolling, then 79 bytes on the new row, in one write.
inline constexpr std::size_t scroll_and_long_text = 98;
// One byte into the last cell of row 24.
inline constexpr std::size_t last_cell = 9;
// A prompt of ten bytes after a move (its two trailing blanks match the
// blank terminal and are not sent), then the cursor shown after it (the
// two blanks sent as a short step right).
inline constexpr std::size_t prompt = 14;
inline constexpr std::size_t cursor_show = 8;
// One typed byte echoed where the shown cursor stands (it stays shown).
inline constexpr std::size_t echo_with_cursor = 1;
// Seventy bytes that do not fit on the row after it, while the cursor is
// shown: the cursor hidden, CR LF, the text, the cursor shown after it.
inline constexpr std::size_t text_elsewhere_with_cursor = 84;
// The shown cursor moved within a row.
inline constexpr std::size_t cursor_move = 7;
// The cursor hidden.
inline constexpr std::size_t cursor_hide = 6;
// A whole row of 40 cells, and one byte at the start of the next.
inline constexpr std::size_t forty_cells = 46;
inline constexpr std::size_t next_row_byte = 3;
// A repaint of a screen that holds four letters on 25 rows of 80 (after
// something else drew on the terminal), the cursor shown at their end.
inline constexpr std::size_t repaint_80x25 = 2194;
// Handing the display back below the transcript.
inline constexpr std::size_t restore = 15;
// Writing again after the hand-back, then handing back again.
inline constexpr std::size_t write_after_restore = 21;
inline constexpr std::size_t restore_again = 19;

}  // namespace cs::budget
