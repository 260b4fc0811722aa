// Line input: a prompt, one line typed and edited key by key, and the text
// items taken from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/keyboard.hpp"
#include "console/console.hpp"
#include "runtime/text.hpp"

namespace cs {

inline constexpr std::size_t input_line_capacity = 255;

class LineEditor {
 public:
  LineEditor(Console& console, Keyboard& keyboard)
      : console_(console), keyboard_(keyboard) {}

  // Writes the prompt (never moved by the fit rule), then lets the user type
  // and edit one line until Enter, and ends the line. The cursor is shown
  // only while keys are awaited. The finished line (at most 255 bytes) stays
  // in the input line.
  void read_line(std::string_view prompt);
  // The next item of the input line (0 to 255 bytes). Never fails.
  Text next_text_item();

  std::string_view input_line() const { return {line_, length_}; }
  // Whether the keyboard has run out of keys (see Keyboard::ran_out): an
  // empty line read after that was never typed.
  bool keys_ran_out() const { return keyboard_.ran_out(); }

 private:
  void edit_until_enter();
  void erase_one_byte();
  void step_back();

  Console& console_;
  Keyboard& keyboard_;
  char line_[input_line_capacity] = {};
  std::size_t length_ = 0;
  std::size_t read_position_ = 0;
};

}  // namespace cs
