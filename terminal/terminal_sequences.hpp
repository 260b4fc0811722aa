// Every control sequence the program sends to a terminal, in one place.
//
// The terminal is taken to be ANSI/VT100-compatible and to read UTF-8. The
// set is kept small on purpose; each name says what the sequence does.
#pragma once

#include <string>
#include <string_view>

namespace cs::seq {

// SGR (select graphic rendition): light grey text on a black background,
// the colours of every cell of the screen.
inline constexpr std::string_view pen_light_grey_on_black = "\x1b[0;37;40m";
// SGR 0: back to the terminal's own colours and attributes.
inline constexpr std::string_view pen_reset = "\x1b[0m";
// ED 2 (erase in display): blanks the whole terminal; the cursor stays.
inline constexpr std::string_view erase_display = "\x1b[2J";
// DECSTBM (set top and bottom margins) to rows 1..24: a line feed with the
// cursor on row 24 then scrolls only the text area. Homes the cursor.
inline constexpr std::string_view scroll_region_text_area = "\x1b[1;24r";
// DECSTBM without parameters: the scrolling region is the whole terminal
// again. Homes the cursor.
inline constexpr std::string_view scroll_region_reset = "\x1b[r";
// LF: the cursor one row down, in its column; on the bottom margin it
// scrolls the region up one row instead. Output processing is off while the
// console is open, so no CR is added.
inline constexpr std::string_view line_feed = "\n";
// CR: the cursor to column 1 of its row.
inline constexpr std::string_view carriage_return = "\r";
// DECTCEM (text cursor enable mode) off and on.
inline constexpr std::string_view cursor_hide = "\x1b[?25l";
inline constexpr std::string_view cursor_show = "\x1b[?25h";
// What an earlier program may have left set that the display relies on
// being off, put right when the program takes the terminal: DECSTBM
// without parameters (the scrolling region is the whole terminal), DECOM
// off (rows count from the top of the terminal, not of the region), DECLRMM
// off (no left and right margins), and G0 designated as ASCII (SCS) and
// shifted in (SI), so no line-drawing set replaces the letters. The first
// two home the cursor.
inline constexpr std::string_view take_over_reset = "\x1b[r\x1b[?6l\x1b[?69l\x1b(B\x0f";
// CAN: cancels an escape sequence the terminal may have been left in the
// middle of (a signal can interrupt a write).
inline constexpr std::string_view cancel_sequence = "\x18";

// CUP (cursor position) to a row and column counted from 1.
inline void append_cursor_position(std::string& out, int row, int col) {
  auto append_number = [&out](int value) {
    char digits[12];
    int n = 0;
    unsigned v = value > 0 ? static_cast<unsigned>(value) : 1u;
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0 && n < 12);
    while (n > 0) out += digits[--n];
  };
  out += "\x1b[";
  append_number(row);
  out += ';';
  append_number(col);
  out += 'H';
}

// The bytes that give the display back when a signal ends or stops the
// program: CAN, the pen reset, the scrolling region reset, the cursor to
// row and column (when row is above 0) and shown.
inline std::string restore_sequence(int row, int col) {
  std::string bytes;
  bytes += cancel_sequence;
  bytes += pen_reset;
  bytes += scroll_region_reset;
  if (row > 0 && col > 0) append_cursor_position(bytes, row, col);
  bytes += cursor_show;
  return bytes;
}

}  // namespace cs::seq
