// The keyboard back end for the web page: the keys the page's script
// collects (key presses, text from a phone's soft keyboard, pastes), in the
// order they came.
//
// Keys are what the terminal gives for the same keys: Backspace, Enter, Esc
// and the Left arrow as themselves, other keys without a character as the
// empty character, and typed characters as their code page 437 byte, or
// nothing where code page 437 has no such character.
#pragma once

#include "console/keyboard.hpp"

namespace cs::web {

class WebKeyboard final : public Keyboard {
 public:
  // Waits for the page's next key. When the page stops the run (a new
  // problem is asked for), throws `InputLost`, which ends the run quietly.
  KeyCode next_key() override;
};

}  // namespace cs::web
