// The UTF-8 encoding of a code point: the one encoder of the program.
#pragma once

#include <cstdint>

namespace cs {

// The bytes of one encoded code point (1 to 4 of them).
struct Utf8Glyph {
  char bytes[4];
  std::uint8_t length;
};

// Code points above U+10FFFF are encoded with four bytes like the others;
// no caller makes one.
constexpr Utf8Glyph encode_utf8(char32_t cp) {
  Utf8Glyph g{};
  if (cp < 0x80) {
    g.bytes[0] = static_cast<char>(cp);
    g.length = 1;
  } else if (cp < 0x800) {
    g.bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
    g.bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
    g.length = 2;
  } else if (cp < 0x10000) {
    g.bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
    g.bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    g.bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
    g.length = 3;
  } else {
    g.bytes[0] = static_cast<char>(0xF0 | ((cp >> 18) & 0x07));
    g.bytes[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    g.bytes[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    g.bytes[3] = static_cast<char>(0x80 | (cp & 0x3F));
    g.length = 4;
  }
  return g;
}

}  // namespace cs
