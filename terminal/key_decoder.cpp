/*
 * Decodes terminal bytes with a state machine that keeps its state between calls, so the bytes of
 * one key may arrive separately. From ground, an Esc or a UTF-8 lead byte moves feed into a state
 * that gathers the rest, and a complete or broken sequence leads back to ground. A byte that
 * breaks a sequence is decoded again from there. When nothing follows in time, gap settles what is
 * held.
 */
#include "terminal/key_decoder.hpp"

namespace cs {
namespace {

constexpr std::uint8_t esc = 0x1B;

bool is_parameter_or_intermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
bool is_final(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool is_continuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

void KeyDecoder::feed(std::uint8_t byte, std::vector<KeyCode>& keys) {
  switch (state_) {
    case State::ground:
      if (byte == esc) {
        state_ = State::escape;
      } else if (byte < 0x80) {
        keys.push_back(*key_for_character(byte));  // every ASCII byte is a key
      } else {
        start_utf8(byte, false, keys);
      }
      return;

    case State::escape:
      if (byte == '[') {
        state_ = State::csi;
        sequence_has_parameters_ = false;
        csi_first_byte_ = true;
      } else if (byte == 'O') {
        state_ = State::ss3;
        sequence_has_parameters_ = false;
      } else if (byte == esc) {
        keys.push_back(key_escape);  // and the second Esc is held in turn
      } else if (byte < 0x80) {
        keys.push_back(key_no_character);  // Alt+key
        state_ = State::ground;
      } else {
        start_utf8(byte, true, keys);
      }
      return;

    case State::csi:
      // The Linux console sends its F1..F5 as CSI [ and one letter.
      if (csi_first_byte_ && byte == '[') {
        state_ = State::csi_bracket;
        return;
      }
      csi_first_byte_ = false;
      [[fallthrough]];
    case State::ss3:
      if (is_parameter_or_intermediate(byte)) {
        sequence_has_parameters_ = true;
        return;
      }
      if (is_final(byte)) {
        // A parameter marks a modified arrow: CSI D is key_left_arrow, but CSI 1;5D gives
        // key_no_character.
        keys.push_back(byte == 'D' && !sequence_has_parameters_ ? key_left_arrow
                                                                : key_no_character);
        state_ = State::ground;
        return;
      }
      // A byte that cannot be part of the sequence ends it as an unknown
      // key and then counts on its own.
      keys.push_back(key_no_character);
      // The state must be ground before the byte is fed again; ground never calls feed, so the
      // recursion stops after one level.
      state_ = State::ground;
      feed(byte, keys);
      return;

    case State::csi_bracket:
      keys.push_back(key_no_character);
      state_ = State::ground;
      // A final byte is the letter that closes the sequence and is used up; another byte, such as
      // an Esc, may begin a new key.
      if (!is_final(byte)) feed(byte, keys);
      return;

    case State::utf8:
      if (!is_continuation(byte)) {
        // Malformed: the partial character is dropped and the byte counts
        // on its own.
        if (alt_) keys.push_back(key_no_character);
        state_ = State::ground;
        feed(byte, keys);
        return;
      }
      // Each byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
      code_point_ = (code_point_ << 6) | (byte & 0x3Fu);
      if (--continuation_left_ == 0) finish_utf8(keys);
      return;
  }
}

void KeyDecoder::start_utf8(std::uint8_t byte, bool after_escape, std::vector<KeyCode>& keys) {
  alt_ = after_escape;
  // C0 and C1 could only begin overlong forms and F5 upward would pass 0x10FFFF, so these fall to
  // the last branch.
  if (byte >= 0xC2 && byte <= 0xDF) {
    code_point_ = byte & 0x1Fu;
    continuation_left_ = 1;
    smallest_ = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    code_point_ = byte & 0x0Fu;
    continuation_left_ = 2;
    smallest_ = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    code_point_ = byte & 0x07u;
    continuation_left_ = 3;
    smallest_ = 0x10000;
  } else {
    // A continuation byte or a byte that never starts a character.
    if (alt_) keys.push_back(key_no_character);
    state_ = State::ground;
    return;
  }
  state_ = State::utf8;
}

void KeyDecoder::finish_utf8(std::vector<KeyCode>& keys) {
  state_ = State::ground;
  // With Alt the code point does not matter, so even an invalid one yields its single key.
  if (alt_) {
    keys.push_back(key_no_character);
    return;
  }
  // E0 80 80 decodes to 0, below its smallest_ of 0x800, and ED A0 80 to the surrogate 0xD800;
  // both are dropped.
  const bool valid = code_point_ >= smallest_ && code_point_ <= 0x10FFFF &&
                     !(code_point_ >= 0xD800 && code_point_ <= 0xDFFF);
  if (!valid) return;
  if (const auto key = key_for_character(code_point_)) keys.push_back(*key);
}

void KeyDecoder::gap(std::vector<KeyCode>& keys) {
  switch (state_) {
    case State::ground: return;
    case State::escape: keys.push_back(key_escape); break;
    case State::csi:
    case State::csi_bracket:
    case State::ss3: keys.push_back(key_no_character); break;
    case State::utf8:
      if (alt_) keys.push_back(key_no_character);
      break;
  }
  // From ground a second gap adds no key, and holding turns false.
  state_ = State::ground;
}

}  // namespace cs
