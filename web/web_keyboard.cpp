/*
 * Turns the page's keys into console key codes, asking again when a character has none.
 */
#include "web/web_keyboard.hpp"

#include "web/page_link.hpp"

namespace cs::web {

KeyCode WebKeyboard::next_key() {
  for (;;) {
    const int key = page_next_key();
    if (key == page_key_cancelled) throw InputLost{};
    // The cancel value -1 is also below page_key_character, so it must be tested first or it would
    // pass as key 0xFFFF.
    if (key < page_key_character) return static_cast<KeyCode>(key & 0xFFFF);
    if (const auto typed = key_for_character(static_cast<char32_t>(key - page_key_character))) {
      return *typed;
    }
  }
}

}  // namespace cs::web
