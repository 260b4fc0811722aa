#include "console/line_editor.hpp"

namespace cs {

void LineEditor::read_line(std::optional<std::string_view> prompt, ReadLineSettings settings) {
  if (prompt) console_.put_chars(*prompt);
  if (settings.question_mark) console_.put_chars("? ");
  length_ = 0;
  read_position_ = 0;
  console_.show_cursor();
  for (;;) {
    const KeyCode key = keyboard_.next_key();
    if (character_code(key) == key_enter) break;
    if (length_ < input_line_capacity) {
      line_[length_++] = static_cast<char>(character_code(key));
      console_.put_chars(std::string_view(&line_[length_ - 1], 1));
    }
  }
  console_.hide_cursor();
  if (settings.new_line_after_enter) console_.end_line();
}

Text LineEditor::next_text_item() {
  Text item(input_line().substr(read_position_));
  read_position_ = length_;
  return item;
}

void LineEditor::erase_one_byte() {}
void LineEditor::step_back() {}

}  // namespace cs
