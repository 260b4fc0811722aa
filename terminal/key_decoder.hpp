// From the bytes a terminal sends for keys to 16-bit key codes.
//
// A pure function of the byte stream and of the moments when no byte came
// within the Esc delay ("gaps"):
//   - CR is Enter (13); LF is Ctrl-J (10); DEL and BS are Backspace (8);
//   - Esc with nothing after it within the delay is Esc (27);
//   - CSI D and SS3 D are the Left arrow (character 0, scan code 0x4B);
//   - every other escape sequence, whatever its length and modifiers, and
//     Esc followed by any other key (Alt+key) is one key of character 0;
//   - a UTF-8 character is the code page 437 byte of that character where
//     there is one and is dropped otherwise; malformed UTF-8 is dropped;
//   - any other byte is its own code (Ctrl-C 3, Tab 9, Ctrl-Z 26, ...).
// Esc Esc gives Esc for the first and starts over with the second.
#pragma once

#include <cstdint>
#include <vector>

#include "console/keyboard.hpp"

namespace cs {

// How long a held Esc or a partial sequence waits for its next byte.
inline constexpr int esc_delay_ms = 50;

class KeyDecoder {
 public:
  // One byte from the terminal; appends the keys it completes (up to two).
  void feed(std::uint8_t byte, std::vector<KeyCode>& keys);
  // No byte came within the Esc delay: a held Esc is the Esc key, a partial
  // escape sequence is one key of character 0, a partial UTF-8 character
  // is dropped.
  void gap(std::vector<KeyCode>& keys);
  // True while bytes are held that a later byte may complete; the caller
  // then waits at most the Esc delay before reporting a gap.
  bool holding() const { return state_ != State::ground; }

 private:
  enum class State { ground, escape, csi, csi_bracket, ss3, utf8 };
  void start_utf8(std::uint8_t byte, bool after_escape, std::vector<KeyCode>& keys);
  void finish_utf8(std::vector<KeyCode>& keys);

  State state_ = State::ground;
  bool sequence_has_parameters_ = false;
  bool csi_first_byte_ = false;
  // UTF-8 character being gathered.
  char32_t code_point_ = 0;
  char32_t smallest_ = 0;  // below this the encoding was overlong
  int continuation_left_ = 0;
  bool alt_ = false;  // the character follows an Esc
};

}  // namespace cs
