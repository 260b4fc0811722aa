// The keyboard as the line editor sees it: one 16-bit key code at a time.
#pragma once

#include <cstdint>

namespace cs {

// Character code in the low byte, scan code in the high byte.
using KeyCode = std::uint16_t;

inline constexpr KeyCode key_backspace = 8;
inline constexpr KeyCode key_enter = 13;
inline constexpr KeyCode key_escape = 27;
inline constexpr KeyCode key_left_arrow = 0x4B00;  // character 0, scan code 0x4B
// Any other key without a character (arrows, Home, function keys, Alt+key).
inline constexpr KeyCode key_no_character = 0x0000;

constexpr std::uint8_t character_code(KeyCode key) { return key & 0xFF; }
constexpr std::uint8_t scan_code(KeyCode key) { return key >> 8; }

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits for the next key; keys typed ahead come in the order typed.
  // Throws `InputLost` when the terminal is gone and no key can ever come.
  virtual KeyCode next_key() = 0;
};

// The source of keys has gone away (the terminal hung up or failed).
struct InputLost {};

}  // namespace cs
