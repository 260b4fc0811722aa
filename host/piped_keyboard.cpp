#include "host/piped_keyboard.hpp"

#include <cstdint>
#include <cstring>

#include "runtime/platform.hpp"  // eight bytes a word, lowest first

namespace cs {

namespace {

// The bytes that give an editing key: Backspace, Esc, and CR or LF (Enter).
// No byte of a pipe gives the Left arrow, whose character code is 0 and
// scan code 0x4B.
struct EditingBytes {
  bool stops[256] = {};
  constexpr EditingBytes() {
    for (const unsigned byte : {unsigned{key_backspace}, unsigned{key_escape}, unsigned{'\r'}, unsigned{'\n'}}) {
      stops[byte] = true;
    }
  }
};
constexpr EditingBytes editing_bytes;

// Whether one of the eight bytes of w gives an editing key: a byte equal to
// v leaves a zero byte in w ^ (v in every byte), and (x - 1s) & ~x has the
// top bit of some byte set exactly when x has a zero byte.
constexpr bool holds_editing_byte(std::uint64_t w) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  const auto zero_byte = [](std::uint64_t x) { return (x - ones) & ~x & (ones << 7); };
  return (zero_byte(w ^ (ones * key_backspace)) | zero_byte(w ^ (ones * key_escape)) |
          zero_byte(w ^ (ones * '\r')) | zero_byte(w ^ (ones * '\n'))) != 0;
}

}  // namespace

KeyCode PipedKeyboard::next_key() {
  for (;;) {
    while (next_ < length_) {
      const unsigned char byte = buffer_[next_++];
      const bool was_cr = after_cr_;
      after_cr_ = byte == '\r';
      if (byte == '\n' && was_cr) continue;  // CR LF is one Enter
      if (byte == '\r' || byte == '\n') return key_enter;
      return byte;
    }
    if (ended_) return key_enter;
    fill();
  }
}

KeyCode PipedKeyboard::next_editing_key() {
  for (;;) {
    std::size_t at = next_;
    // Eight bytes at a time up to the word that holds an editing byte,
    // then byte by byte to it.
    for (std::uint64_t word; at + 8 <= length_; at += 8) {
      std::memcpy(&word, buffer_ + at, sizeof word);
      if (holds_editing_byte(word)) break;
    }
    while (at < length_ && !editing_bytes.stops[buffer_[at]]) ++at;
    // A byte passed over is no CR, so a LF after it is an Enter of its own.
    if (at != next_) after_cr_ = false;
    next_ = at;
    if (next_ < length_ || ended_) {
      const KeyCode key = next_key();
      if (is_editing_key(key)) return key;
      continue;  // the LF of a CR LF passed over already: not a key
    }
    fill();
  }
}

void PipedKeyboard::fill() {
  if (wait_for_input(fd_, wake_, -1) == Ready::wake) return;
  const long n = read_input(fd_, buffer_, sizeof buffer_);
  if (n < 0) return;
  if (n == 0) {
    ended_ = true;
    return;
  }
  length_ = static_cast<std::size_t>(n);
  next_ = 0;
}

}  // namespace cs
