// The key decoder on arbitrary bytes mixed with gaps (moments when no byte
// came within the Esc delay).
//
// The input's first byte M marks the gaps in the rest: M followed by M is
// the byte M itself, M followed by anything else (or at the end) is a gap.
// So every byte value and every placement of gaps can be expressed.
//
// Besides running clean under the sanitizers, the decoding must keep these
// properties:
//  - one byte completes at most two keys, one gap at most one;
//  - only defined key codes come out: a character key 1..255 with scan
//    code 0, the Left arrow, or the key of character 0;
//  - every byte is consumed: after a gap the decoder holds nothing, and a
//    gap when nothing is held gives no key;
//  - a gap starts the decoder over: the keys of the whole stream are the
//    keys of its gap-free pieces decoded one by one;
//  - CSI D and SS3 D after a gap give exactly the Left arrow;
//  - ASCII bytes other than Esc give one key each, their own code (CR is
//    Enter, DEL and BS are Backspace);
//  - the UTF-8 encoding of a character of code page 437 after a gap gives
//    exactly that byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "console/utf8.hpp"
#include "terminal/key_decoder.hpp"

namespace {

using Keys = std::vector<cs::KeyCode>;

void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
  }
}

bool defined_key(cs::KeyCode key) {
  if (key == cs::key_left_arrow || key == cs::key_no_character) return true;
  return cs::scan_code(key) == 0;
}

// Feeds one byte and checks what it gave.
void feed(cs::KeyDecoder& decoder, std::uint8_t byte, Keys& keys) {
  const std::size_t before = keys.size();
  decoder.feed(byte, keys);
  require(keys.size() - before <= 2, "one byte completes at most two keys");
  for (std::size_t i = before; i < keys.size(); ++i) require(defined_key(keys[i]), "defined key code");
}

void gap(cs::KeyDecoder& decoder, Keys& keys) {
  const bool held = decoder.holding();
  const std::size_t before = keys.size();
  decoder.gap(keys);
  require(keys.size() - before <= 1, "one gap completes at most one key");
  require(held || keys.size() == before, "a gap when nothing is held gives no key");
  for (std::size_t i = before; i < keys.size(); ++i) require(defined_key(keys[i]), "defined key code");
  require(!decoder.holding(), "after a gap nothing is held");
}

// The keys of a gap-free piece fed in two parts, split at `at`.
// A piece on a decoder of its own, with a gap at its end.
Keys decode_alone(std::string_view piece) {
  cs::KeyDecoder decoder;
  Keys keys;
  for (const char byte : piece) feed(decoder, static_cast<std::uint8_t>(byte), keys);
  gap(decoder, keys);
  return keys;
}

cs::KeyCode plain_key(std::uint8_t byte) {
  if (byte == 0x7F || byte == 0x08) return cs::key_backspace;
  return byte;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t marker = data[0];

  // The stream as pieces between gaps; the last piece ends in a gap too.
  std::vector<std::string> pieces(1);
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == marker) {
      if (i + 1 < size && data[i + 1] == marker) {
        pieces.back() += static_cast<char>(marker);
        ++i;
      } else {
        pieces.emplace_back();
      }
    } else {
      pieces.back() += static_cast<char>(data[i]);
    }
  }

  // The whole stream through one decoder.
  cs::KeyDecoder decoder;
  Keys keys;
  for (const std::string& piece : pieces) {
    const std::size_t from = keys.size();
    for (const char byte : piece) feed(decoder, static_cast<std::uint8_t>(byte), keys);
    gap(decoder, keys);
    const Keys piece_keys(keys.begin() + static_cast<std::ptrdiff_t>(from), keys.end());

    require(piece_keys == decode_alone(piece), "a gap starts the decoder over");

    bool plain = true;
    for (const char byte : piece) plain = plain && static_cast<std::uint8_t>(byte) < 0x80 && byte != 0x1B;
    if (plain) {
      require(piece_keys.size() == piece.size(), "one key per plain byte");
      for (std::size_t i = 0; i < piece.size(); ++i) {
        require(piece_keys[i] == plain_key(static_cast<std::uint8_t>(piece[i])), "a plain byte is its own key");
      }
    }
    // The Left arrow at the start of a piece, whatever follows it.
    if (piece.size() >= 3 && piece[0] == 0x1B && (piece[1] == '[' || piece[1] == 'O') && piece[2] == 'D') {
      require(!piece_keys.empty() && piece_keys[0] == cs::key_left_arrow, "CSI D and SS3 D after a gap are the Left arrow");
    }
  }
  require(!decoder.holding(), "every byte is consumed");

  // After all of it: the Left arrow, and a character chosen by the input.
  for (const std::string_view left : {std::string_view("\x1b[D"), std::string_view("\x1bOD")}) {
    Keys after;
    for (const char byte : left) feed(decoder, static_cast<std::uint8_t>(byte), after);
    gap(decoder, after);
    require(after == Keys{cs::key_left_arrow}, "CSI D and SS3 D after a gap are the Left arrow");
  }
  const char32_t cp = size >= 3 ? static_cast<char32_t>(data[size - 2] << 8 | data[size - 1]) : 0;
  if (cp >= 0x80 && !(cp >= 0xD800 && cp <= 0xDFFF)) {
    if (const auto byte = cs::unicode_to_cp437(cp)) {
      std::string encoded;
      const cs::Utf8Glyph glyph = cs::encode_utf8(cp);
      encoded.append(glyph.bytes, glyph.length);
      Keys after;
      for (const char b : encoded) feed(decoder, static_cast<std::uint8_t>(b), after);
      gap(decoder, after);
      require(after == Keys{*byte}, "a code page 437 character in UTF-8 is its byte");
    }
  }
  return 0;
}
