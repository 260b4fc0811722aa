#include "console/byte_keyboard.hpp"

#include <cstdint>
#include <cstring>

#include "runtime/platform.hpp"  // eight bytes a word, lowest first

namespace cs {
namespace {

struct EditingBytes {
  bool stops[256] = {};
  constexpr EditingBytes() {
    for (unsigned byte = 0; byte < 256; ++byte) {
      stops[byte] = ByteKeyRule::gives_editing_key(static_cast<unsigned char>(byte));
    }
  }
};
constexpr EditingBytes editing_bytes;

// Whether one of the eight bytes of w can give an editing key: a byte equal
// to v leaves a zero byte in w ^ (v in every byte), and (x - 1s) & ~x has
// the top bit of some byte set exactly when x has a zero byte.
constexpr bool holds_editing_byte(std::uint64_t w) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  const auto zero_byte = [](std::uint64_t x) { return (x - ones) & ~x & (ones << 7); };
  return (zero_byte(w ^ (ones * key_backspace)) | zero_byte(w ^ (ones * key_escape)) |
          zero_byte(w ^ (ones * '\r')) | zero_byte(w ^ (ones * '\n'))) != 0;
}

}  // namespace

KeyCode ByteKeyboard::next_key() {
  for (;;) {
    while (next_ < length_) {
      if (const std::optional<KeyCode> key = rule_.key(bytes_[next_++])) return *key;
    }
    if (ended_) return key_after_end;
    fill();
  }
}

KeyCode ByteKeyboard::next_editing_key() {
  for (;;) {
    std::size_t at = next_;
    // Eight bytes at a time up to the word that holds an editing byte,
    // then byte by byte to it.
    for (std::uint64_t word; at + 8 <= length_; at += 8) {
      std::memcpy(&word, bytes_ + at, sizeof word);
      if (holds_editing_byte(word)) break;
    }
    while (at < length_ && !editing_bytes.stops[bytes_[at]]) ++at;
    if (at != next_) rule_.passed_over();
    next_ = at;
    if (next_ < length_ || ended_) {
      const KeyCode key = next_key();
      if (is_editing_key(key)) return key;
      continue;  // the LF of a CR LF passed over already: not a key
    }
    fill();
  }
}

void ByteKeyboard::fill() {
  const ByteBlock block = source_->next_block();
  if (block.ended) {
    ended_ = true;
  } else if (block.size > 0) {
    bytes_ = block.data;
    length_ = block.size;
    next_ = 0;
  }
}

}  // namespace cs
