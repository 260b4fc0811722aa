// Code page 437: the console's character set, and its Unicode glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/utf8.hpp"

namespace cs {

// The Unicode code point of the glyph shown for a byte. Byte 0 is an empty
// cell and maps to U+0020.
char32_t cp437_to_unicode(std::uint8_t byte);

// The byte whose glyph is this code point, if there is one. U+0020 gives the
// blank (0x20), never byte 0.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);

// The UTF-8 glyph of a byte, from a fixed table (inline: a transcript
// looks up every character).
extern const std::array<Utf8Glyph, 256> cp437_glyphs;
inline const Utf8Glyph& cp437_glyph(std::uint8_t byte) { return cp437_glyphs[byte]; }

// A text of code page 437 bytes as UTF-8: each byte's glyph.
std::string utf8_of_cp437(std::string_view text);

}  // namespace cs
