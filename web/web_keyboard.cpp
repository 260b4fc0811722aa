#include "web/web_keyboard.hpp"

#include "console/cp437.hpp"
#include "web/page_link.hpp"

namespace cs::web {

std::optional<KeyCode> key_for_character(char32_t code_point) {
  if (code_point == 0x7F) return key_backspace;
  if (code_point < 0x80) return static_cast<KeyCode>(code_point);
  if (const auto byte = unicode_to_cp437(code_point)) return KeyCode{*byte};
  return std::nullopt;
}

KeyCode WebKeyboard::next_key() {
  for (;;) {
    const int key = page_next_key();
    if (key == page_key_cancelled) throw InputLost{};
    if (key < page_key_character) return static_cast<KeyCode>(key & 0xFFFF);
    if (const auto typed = key_for_character(static_cast<char32_t>(key - page_key_character))) {
      return *typed;
    }
  }
}

}  // namespace cs::web
