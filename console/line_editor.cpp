#include "console/line_editor.hpp"

namespace cs {

void LineEditor::read_line(std::string_view prompt) {
  console_.put_chars(prompt);
  length_ = 0;
  read_position_ = 0;
  console_.show_cursor();
  edit_until_enter();
  console_.hide_cursor();
  console_.end_line();
}

// One key at a time, tested in this order: Backspace, Esc, Enter, Left
// arrow, then every other key (printable or not) as a byte of the line.
void LineEditor::edit_until_enter() {
  for (;;) {
    // A full line ignores every key but the editing ones, so it need not
    // see them one by one.
    const KeyCode key =
        length_ < input_line_capacity ? keyboard_.next_key() : keyboard_.next_editing_key();
    const std::uint8_t code = character_code(key);
    if (code == key_backspace) {
      if (length_ > 0) erase_one_byte();
    } else if (code == key_escape) {
      while (length_ > 0) erase_one_byte();
    } else if (code == key_enter) {
      return;
    } else if (is_left_arrow(key)) {
      if (length_ > 0) erase_one_byte();
    } else if (length_ < input_line_capacity) {
      // Keys without a character (arrows, function keys, ...) store byte 0.
      line_[length_] = static_cast<char>(code);
      console_.put_chars(std::string_view(&line_[length_], 1));
      ++length_;
    }
    // A full line ignores the key silently.
  }
}

// Removes the last byte and blanks its cell. The cursor steps back across
// a row boundary when the typed text has wrapped; the prompt before the
// line is never touched because only bytes of the line are erased.
void LineEditor::erase_one_byte() {
  --length_;
  console_.settle_wrap();
  step_back();
  console_.put_chars(" ");
  console_.settle_wrap();
  step_back();
}

void LineEditor::step_back() {
  const CursorPosition at = console_.cursor_position();
  if (at.col > 1) {
    console_.move_cursor(at.row, at.col - 1);
  } else if (at.row > 1) {
    console_.move_cursor(at.row - 1, console_.width());
  }
}

Text LineEditor::next_text_item() { return cs::next_text_item(input_line(), read_position_); }

}  // namespace cs
