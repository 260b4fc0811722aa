// The UTF-8 encoding of a code point, and the reading of UTF-8 text one
// character at a time: the one encoder and the one reader of the program
// (the key decoder reads keys byte by byte as they come, on its own).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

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

// One character read from the start of UTF-8 text.
struct Utf8Read {
  char32_t code_point;  // when well formed
  std::uint8_t length;  // bytes taken, 1 to 4
  bool well_formed;
};

// Reads the character at the start of `text` (not empty). An ill-formed
// sequence (a stray continuation byte, a byte that never starts one, an
// overlong form, a surrogate, a code point above U+10FFFF, a sequence cut
// short) takes its maximal subpart: the lead byte and the continuation
// bytes that could still have begun a well-formed character, so that each
// fault counts once and the next character is read from the first byte
// that does not fit.
constexpr Utf8Read read_utf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return {0, 1, false};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= text.size() || byte(i) < low || byte(i) > high) {
      return {0, static_cast<std::uint8_t>(i), false};
    }
    cp = (cp << 6) | (byte(i) & 0x3Fu);
    low = 0x80;
    high = 0xBF;
  }
  return {cp, static_cast<std::uint8_t>(length), true};
}

}  // namespace cs
