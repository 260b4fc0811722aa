/*
 * Turns a Unicode character into a key code; DEL is tested first, since the ASCII range would pass
 * it through as 0x7F.
 */
#include "console/keyboard.hpp"

#include "console/cp437.hpp"

namespace cs {

std::optional<KeyCode> key_for_character(char32_t code_point) {
  if (code_point == 0x7F) return key_backspace;
  if (code_point < 0x80) return static_cast<KeyCode>(code_point);
  if (const auto byte = unicode_to_cp437(code_point)) return KeyCode{*byte};
  return std::nullopt;
}

}  // namespace cs
