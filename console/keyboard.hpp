// The keyboard as the line editor sees it: one 16-bit key code at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace cs {

// Character code in the low byte, scan code in the high byte.
using KeyCode = std::uint16_t;

inline constexpr KeyCode key_backspace = 8;
inline constexpr KeyCode key_enter = 13;
inline constexpr KeyCode key_escape = 27;
inline constexpr KeyCode key_left_arrow = 0x4B00;  // character 0, scan code 0x4B
// Any other key without a character (arrows, Home, function keys, Alt+key).
inline constexpr KeyCode key_no_character = 0x0000;

constexpr std::uint8_t character_code(KeyCode key) { return static_cast<std::uint8_t>(key & 0xFF); }
constexpr std::uint8_t scan_code(KeyCode key) { return static_cast<std::uint8_t>(key >> 8); }

constexpr bool is_left_arrow(KeyCode key) {
  return character_code(key) == 0 && scan_code(key) == scan_code(key_left_arrow);
}

// The keys that edit a line: Backspace, Esc, Enter (by their character
// codes) and the Left arrow. Every other key is a byte of the line.
constexpr bool is_editing_key(KeyCode key) {
  const std::uint8_t code = character_code(key);
  return code == key_backspace || code == key_escape || code == key_enter || is_left_arrow(key);
}

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits for the next key; keys typed ahead come in the order typed.
  // Throws `InputLost` when the terminal is gone and no key can ever come.
  virtual KeyCode next_key() = 0;
  // Passes over keys until the next editing key and returns that one: for a
  // full line, which ignores every other key. A keyboard that holds many
  // keys at once can pass over them faster than key by key.
  virtual KeyCode next_editing_key() {
    for (;;) {
      const KeyCode key = next_key();
      if (is_editing_key(key)) return key;
    }
  }
  // Whether the keys have run out: the source has ended, and every key
  // handed out since was one it never sent. A terminal never runs out.
  virtual bool ran_out() const { return false; }
  // The session's way to show the screen again; a keyboard that can learn
  // while it waits that the screen needs it (a signal asked for a repaint)
  // calls it then.
  virtual void offer_repaint(std::function<void()> repaint) { (void)repaint; }
};

// The key for a typed Unicode character, or none when code page 437 cannot
// show it: ASCII characters are their own byte, as a terminal sends them,
// and DEL, like BS, is Backspace. The one mapping of the terminal's key
// decoder and the page's keyboard.
std::optional<KeyCode> key_for_character(char32_t code_point);

// The source of keys has gone away (the terminal hung up or failed).
struct InputLost {};

}  // namespace cs
