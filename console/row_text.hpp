// Rows of the screen as UTF-8 text: each cell's code page 437 byte as its
// Unicode glyph. The one conversion every back end and the transcript use.
#pragma once

#include <cstddef>
#include <string>

#include "console/screen_model.hpp"

namespace cs {

// Appends the glyphs of `count` cells from `cells` on.
void append_cells_utf8(std::string& out, const Cell* cells, std::size_t count);

// Row `row` (1..25) without its trailing blanks (byte 0 is an empty cell,
// a blank too).
std::string row_text(const ScreenModel& screen, int row);

// Appends row `row` as row_text gives it, and a newline.
void append_row_line(std::string& out, const ScreenModel& screen, int row);

// Whether row `row` holds nothing but blanks.
bool row_is_blank(const ScreenModel& screen, int row);

}  // namespace cs
