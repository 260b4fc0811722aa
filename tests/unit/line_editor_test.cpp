// The line editor against the screen model: what each key does to the
// input line, to the cells and to the cursor.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/headless_display.hpp"
#include "console/row_text.hpp"
#include "console/line_editor.hpp"
#include "console/console.hpp"
#include "unit/support/whole_run.hpp"

namespace cs {
namespace {

using testing::keys_of;
using testing::ScriptedKeyboard;

constexpr KeyCode key_right_arrow = 0x4D00;
constexpr KeyCode key_f1 = 0x3B00;
constexpr KeyCode key_delete = 0x5300;

// A display that only counts scrolls, so a test can follow where the
// prompt's row went.
class ScrollCountingDisplay final : public Display {
 public:
  explicit ScrollCountingDisplay(int width) : width_(width) {}
  DisplayStart open() override { return {width_, 1, 1}; }
  void before_scroll(const ScreenModel&) override { ++scrolls; }
  void cleared(const ScreenModel&) override {}
  void show(const ScreenModel&) override {}
  void restore(const ScreenModel&) override {}
  int scrolls = 0;

 private:
  int width_;
};

// One console with an editor whose keys come from a script; the prompt is
// written wherever the cursor was put.
struct Editing {
  explicit Editing(std::vector<KeyCode> keys, int width = 80)
      : display(width), console(display), keyboard(std::move(keys)), editor(console, keyboard) {
    console.open_console();
    console.clear_screen();
    keyboard.watch(editor);
    keyboard.before_each_key([this] { at_enter = cursor(); });
  }
  const ScreenModel& screen() const { return console.screen(); }
  std::uint8_t cell(int row, int col) const { return screen().at(row, col).ch; }
  std::string row(int r) const { return row_text(screen(), r); }
  CursorState cursor() const { return screen().cursor(); }

  ScrollCountingDisplay display;
  // The cursor before the last key was acted on: for a script that ends in
  // Enter, where the typing left it before the line was ended.
  CursorState at_enter;
  Console console;
  ScriptedKeyboard keyboard;
  LineEditor editor;
};

struct EditCase {
  const char* name;
  std::vector<KeyCode> keys;  // Enter follows
  std::string line;
};

TEST(LineEditor, KeysGiveTheLineShownAfterThePrompt) {
  const std::vector<EditCase> cases = {
      {"backspace", {'1', '2', key_backspace, '3'}, "13"},
      {"ctrl-h with the backspace key's scan code", {'1', '2', 0x0E08, '3'}, "13"},
      {"escape", {'1', '2', key_escape, '4'}, "4"},
      {"escape with its scan code", {'1', '2', 0x011B, '4'}, "4"},
      {"backspace first", {key_backspace, '5'}, "5"},
      {"escape first", {key_escape, '5'}, "5"},
      {"left arrow first", {key_left_arrow, '5'}, "5"},
      {"enter first", {}, ""},
      {"left arrow erases", {'1', '2', key_left_arrow, '3'}, "13"},
      {"everything erased", {'1', '2', key_backspace, key_backspace, key_backspace}, ""},
      {"tab first", {'\t', '5'}, "\t5"},
      {"right arrow stores byte 0", {'1', key_right_arrow, '2'}, std::string("1\0" "2", 3)},
      {"delete and F1 store byte 0", {key_delete, key_f1}, std::string(2, '\0')},
      {"a key of character 0 with no scan code", {key_no_character}, std::string(1, '\0')},
      {"scan code ignored for characters", {0x1E61, 0x0231}, "a1"},
  };
  for (const EditCase& c : cases) {
    std::vector<KeyCode> keys = c.keys;
    keys.push_back(key_enter);
    Editing e(keys);
    e.editor.read_line("Enter a:  ");
    SCOPED_TRACE(c.name);
    EXPECT_EQ(e.editor.input_line(), c.line);
    // Row 1: the prompt, then the line's bytes, then blanks.
    const std::string expected = "Enter a:  " + c.line;
    for (int col = 1; col <= 80; ++col) {
      const std::uint8_t want =
          col <= static_cast<int>(expected.size()) ? static_cast<std::uint8_t>(expected[col - 1])
                                                   : blank;
      ASSERT_EQ(e.cell(1, col), want) << "column " << col;
    }
    EXPECT_EQ(e.cursor().row, 2);
    EXPECT_EQ(e.cursor().col, 1);
  }
}

TEST(LineEditor, ControlCharactersAndByteZeroShowAsGlyphs) {
  Editing e({'\t', 3, '\n', 26, 7, key_right_arrow, 'x', key_enter});
  e.editor.read_line("> ");
  EXPECT_EQ(e.editor.input_line(), std::string("\t\x03\n\x1A\x07\0x", 7));
  // No control action: each byte took one cell, the cursor moved 7 columns.
  EXPECT_EQ(e.at_enter.row, 1);
  EXPECT_EQ(e.at_enter.col, 10);
  EXPECT_EQ(e.cell(1, 8), 0);  // byte 0: an empty cell
  EXPECT_EQ(e.row(1), "> ○♥◙→• x");
  EXPECT_EQ(e.row(2), "");
}

TEST(LineEditor, PromptThenTheLineThenALineEnd) {
  {
    Editing e({'7', key_enter});
    e.console.move_cursor(3, 5);
    e.editor.read_line("");
    EXPECT_EQ(e.row(3), "    7");
    EXPECT_EQ(e.at_enter.row, 3);
    EXPECT_EQ(e.at_enter.col, 6);
    EXPECT_EQ(e.cursor().row, 4);
    EXPECT_EQ(e.cursor().col, 1);
  }
  {
    // The prompt is put through without the fit rule: it starts at column
    // 75 and wraps.
    Editing e({'7', key_enter});
    e.console.move_cursor(1, 75);
    e.editor.read_line("Enter a:  ");
    EXPECT_EQ(e.row(1), std::string(74, ' ') + "Enter");
    EXPECT_EQ(e.row(2), "a:  7");
  }
}

TEST(LineEditor, CursorShownOnlyWhileWaitingForKeys) {
  Editing e({'1', '2', key_enter});
  std::vector<bool> visible;
  e.keyboard.before_each_key([&] { visible.push_back(e.cursor().visible); });
  EXPECT_FALSE(e.cursor().visible);
  e.editor.read_line("Enter a:  ");
  EXPECT_EQ(visible, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(e.cursor().visible);
}

TEST(LineEditor, EraseStepsBackAcrossAWrappedRow) {
  // 70 bytes after the 10-byte prompt fill row 1; the 71st opens row 2.
  std::vector<KeyCode> keys(71, 'x');
  keys.push_back(key_backspace);  // cursor at row 2, column 2 -> erase (2,1)
  keys.push_back(key_backspace);  // cursor at row 2, column 1 -> erase (1,80)
  Editing e(keys);
  std::vector<CursorState> before;
  e.keyboard.before_each_key([&] { before.push_back(e.cursor()); });
  e.editor.read_line("Enter a:  ");
  EXPECT_EQ(e.editor.input_line(), std::string(69, 'x'));
  ASSERT_EQ(before.size(), 74u);
  EXPECT_EQ(before[71].row, 2);  // before the first Backspace
  EXPECT_EQ(before[71].col, 2);
  EXPECT_EQ(before[72].row, 2);  // before the second
  EXPECT_EQ(before[72].col, 1);
  EXPECT_EQ(e.cell(1, 80), blank);
  EXPECT_EQ(e.cell(1, 79), 'x');
  EXPECT_EQ(e.row(2), "");
  EXPECT_EQ(before.back().row, 1);  // before the Enter
  EXPECT_EQ(before.back().col, 80);
}

TEST(LineEditor, EraseAfterTheLastCellOfTheTextAreaScrollsFirst) {
  // The typed text ends in row 24, column 80: a wrap is pending. The erase
  // carries it out (one scroll), then blanks the byte, now in row 23.
  std::vector<KeyCode> keys(70, 'y');
  keys.push_back(key_backspace);
  keys.push_back('z');
  keys.push_back(key_enter);
  Editing e(keys);
  e.console.move_cursor(24, 1);
  e.editor.read_line("Enter a:  ");
  EXPECT_EQ(e.display.scrolls, 2);  // the erase, then end_line on row 24
  EXPECT_EQ(e.row(22), "Enter a:  " + std::string(69, 'y') + "z");
  EXPECT_EQ(e.row(23), "");
  EXPECT_EQ(e.row(24), "");
  EXPECT_EQ(e.cursor().row, 24);
  EXPECT_EQ(e.cursor().col, 1);
}

TEST(LineEditor, ErasingOnANarrowScreenWalksBackOverRows) {
  // 40 columns: the prompt and 255 bytes take 7 rows. Esc walks back over
  // all of them and leaves the prompt alone.
  std::vector<KeyCode> keys(255, 'q');
  keys.push_back(key_escape);
  keys.push_back('5');
  keys.push_back(key_enter);
  Editing e(keys, 40);
  e.editor.read_line("Enter a:  ");
  EXPECT_EQ(e.editor.input_line(), "5");
  EXPECT_EQ(e.row(1), "Enter a:  5");
  for (int r = 2; r <= 8; ++r) EXPECT_EQ(e.row(r), "") << r;
  EXPECT_EQ(e.cursor().row, 2);
}

TEST(LineEditor, LineHoldsAtMost255Bytes) {
  std::vector<KeyCode> keys;
  for (int i = 0; i < 256; ++i) keys.push_back(static_cast<KeyCode>('a' + i % 26));
  keys.push_back(key_right_arrow);  // also ignored: the line is full
  keys.push_back(key_enter);
  Editing e(keys);
  e.editor.read_line("Enter a:  ");
  ASSERT_EQ(e.editor.input_line().size(), 255u);
  EXPECT_EQ(e.editor.input_line().back(), 'a' + 254 % 26);
  // 10 + 255 bytes end in row 4, column 25; the 256th key is not shown.
  EXPECT_EQ(e.at_enter.row, 4);
  EXPECT_EQ(e.at_enter.col, 26);
  EXPECT_EQ(e.cell(4, 25), 'a' + 254 % 26);
  EXPECT_EQ(e.cell(4, 26), blank);
  EXPECT_EQ(e.cell(4, 27), blank);
}

TEST(LineEditor, FullLineTakesKeysAgainAfterAnErase) {
  std::vector<KeyCode> keys(300, '9');
  keys.push_back(key_backspace);
  keys.push_back('0');
  keys.push_back('1');  // ignored again
  keys.push_back(key_enter);
  Editing e(keys);
  e.editor.read_line("Enter a:  ");
  EXPECT_EQ(e.editor.input_line(), std::string(254, '9') + "0");
  EXPECT_EQ(e.cell(4, 25), '0');
  EXPECT_EQ(e.cell(4, 26), blank);
}

TEST(LineEditor, ReadLineStartsAnEmptyLine) {
  Editing e(keys_of("1,2\n3\n"));
  e.editor.read_line("A ");
  EXPECT_EQ(e.editor.next_text_item(), "1");
  e.editor.read_line("B ");  // the item 2 left over is discarded
  EXPECT_EQ(e.editor.next_text_item(), "3");
  EXPECT_EQ(e.editor.next_text_item(), "");
  EXPECT_EQ(e.row(1), "A 1,2");
  EXPECT_EQ(e.row(2), "B 3");
}

// Random keys (never Enter) against a plain model of the line: after every
// key the cells from the prompt on hold the prompt, the line's bytes and
// blanks, and the cursor stands right after the line.
void check_random_editing(int width, int start_row, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<KeyCode> keys;
  for (int i = 0; i < 4000; ++i) {
    const unsigned pick = random() % 100;
    KeyCode key;
    if (pick < 6) {
      key = key_backspace;
    } else if (pick < 8) {
      key = key_left_arrow;
    } else if (pick < 9) {
      key = key_escape;
    } else if (pick < 12) {
      key = static_cast<KeyCode>((random() % 0x85 + 1) << 8);  // character 0
    } else {
      key = static_cast<KeyCode>(random() & 0xFFFF);
    }
    if (character_code(key) == key_enter) key = 'E';
    keys.push_back(key);
  }
  keys.push_back(key_enter);

  Editing e(keys, width);
  const std::string prompt = "Enter a:  ";
  e.console.move_cursor(start_row, 1);
  std::string model;
  std::size_t applied = 0;
  long first_bad_key = -1;  // the first key after which the screen disagreed
  e.keyboard.before_each_key([&] {
    if (first_bad_key >= 0) return;
    bool checked_every_key = true;
    for (; applied < e.keyboard.keys_played(); ++applied) {
      const KeyCode key = keys[applied];
      const std::uint8_t code = character_code(key);
      if (code == key_backspace || key == key_left_arrow) {
        if (!model.empty()) model.pop_back();
      } else if (code == key_escape) {
        model.clear();
      } else if (model.size() < 255) {
        model.push_back(static_cast<char>(code));
      }
    }
    if (e.editor.input_line() != model) checked_every_key = false;
    // The cell index of the prompt's first byte, counting scrolled rows.
    const int origin = (start_row - 1 - e.display.scrolls) * width;
    const int end = origin + static_cast<int>(prompt.size() + model.size());
    for (int index = std::max(origin, 0); index < std::min(origin + 266, text_rows * width);
         ++index) {
      const int offset = index - origin;
      std::uint8_t want = blank;
      if (offset < static_cast<int>(prompt.size())) {
        want = static_cast<std::uint8_t>(prompt[static_cast<std::size_t>(offset)]);
      } else if (index < end) {
        want = static_cast<std::uint8_t>(model[static_cast<std::size_t>(offset) - prompt.size()]);
      }
      if (e.cell(index / width + 1, index % width + 1) != want) checked_every_key = false;
    }
    const CursorState cursor = e.cursor();
    const int at = cursor.wrap_pending ? text_rows * width
                                       : (cursor.row - 1) * width + (cursor.col - 1);
    if (at != end) checked_every_key = false;
    if (!checked_every_key) first_bad_key = static_cast<long>(applied);
  });
  e.editor.read_line(prompt);
  EXPECT_EQ(first_bad_key, -1) << "width " << width << ", seed " << seed;
  EXPECT_EQ(e.keyboard.keys_played(), keys.size());
}

TEST(LineEditor, RandomKeysAgreeWithAPlainModelOfTheLine) {
  check_random_editing(80, 1, 1);
  check_random_editing(80, 22, 2);
  check_random_editing(40, 1, 3);
  check_random_editing(40, 20, 4);
}

}  // namespace
}  // namespace cs
