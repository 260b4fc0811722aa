// The terminal display's byte stream fed straight into a terminal
// emulator: after every console operation the emulator must show exactly
// the screen model, whatever mix of writes, wraps, scrolls, cursor moves
// and repaints led there.
#include <gtest/gtest.h>
#include <vterm.h>

#include <random>
#include <string>

#include "console/cp437.hpp"
#include "console/console.hpp"
#include "terminal/terminal_session.hpp"
#include "terminal/terminal_display.hpp"

namespace cs {
namespace {

// Drives a Console with a repeatable random mix of operations and compares its model with what
// libvterm shows after each one. Console calls go through TerminalDisplay to this link, whose
// write_all feeds the bytes to the emulator; emulator_shows_model then reads cells, colours and
// cursor back. The link's public fields tie the parts together: the test raises repaint, a
// libvterm callback keeps visible current, and writes counts the sends of a step. The console is
// opened and cleared before the first comparison, because the emulator starts with foreign text on
// it.
class EmulatorLink final : public TerminalLink {
 public:
  EmulatorLink(int rows, int cols) : size_{rows, cols} {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // A lambda without captures converts to the C function pointer libvterm expects, so the object
    // comes back through the user pointer registered below.
    callbacks_.settermprop = [](VTermProp prop, VTermValue* value, void* self) {
      if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<EmulatorLink*>(self)->visible = value->boolean;
      return 1;
    };
    // libvterm keeps both pointers, so this object must stay at its address while the emulator
    // lives.
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
  }
  // Frees the screen layer too, so screen_ needs no release of its own.
  ~EmulatorLink() override { vterm_free(vt_); }

  TerminalSize size() override { return size_; }
  void take_over() override {}
  void hand_back() override {}
  bool write_all(std::string_view bytes) override {
    ++writes;
    vterm_input_write(vt_, bytes.data(), bytes.size());
    return true;
  }
  // Reading the request clears it, so one request is reported once.
  bool take_repaint_request() override { return std::exchange(repaint, false); }
  void set_restore_cursor(int, int) override {}

  char32_t glyph_at(int row, int col) const {
    VTermScreenCell cell{};
    // Callers count from 1 and libvterm from 0: cell (1, 1) is read at {0, 0}.
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
    // An erased cell holds 0 and a written blank holds a space; both must compare equal to a blank
    // in the model.
    return cell.chars[0] == 0 ? U' ' : cell.chars[0];
  }
  bool light_grey_on_black(int row, int col) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
    // The index is meaningful only for a palette colour, so the kind is tested first; default or
    // RGB colours fail even if they look the same.
    return VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx == 7 &&
           VTERM_COLOR_IS_INDEXED(&cell.bg) && cell.bg.indexed.idx == 0;
  }
  VTermPos cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }
  // Bypasses write_all, so neither the display nor the write count notices.
  void scribble(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  TerminalSize size_;
  bool visible = true;
  bool repaint = false;
  int writes = 0;

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
};

// Every cell of the model within the terminal, its colours, and the cursor.
::testing::AssertionResult emulator_shows_model(const EmulatorLink& link, const Console& console) {
  const ScreenModel& model = console.screen();
  const int rows = std::min(screen_rows, link.size_.rows);
  const int cols = std::min(model.width(), link.size_.cols);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const char32_t want = cp437_to_unicode(model.at(r, c).ch);
      if (link.glyph_at(r, c) != want) {
        return ::testing::AssertionFailure() << "cell " << r << "," << c << " shows U+" << std::hex
                                             << static_cast<unsigned>(link.glyph_at(r, c))
                                             << " for U+" << static_cast<unsigned>(want);
      }
      if (!link.light_grey_on_black(r, c)) {
        return ::testing::AssertionFailure() << "cell " << r << "," << c << " colours";
      }
    }
  }
  const CursorState& cursor = model.cursor();
  if (link.visible != cursor.visible) return ::testing::AssertionFailure() << "cursor visibility";
  // A hidden cursor may rest anywhere; its position counts only while shown.
  if (cursor.visible) {
    // With a wrap pending, the cursor is expected on the last column of the last text row,
    // whatever row and col say.
    const int row = cursor.wrap_pending ? text_rows : cursor.row;
    const int col = cursor.wrap_pending ? model.width() : cursor.col;
    const VTermPos pos = link.cursor();
    if (pos.row + 1 != std::min(row, link.size_.rows) || pos.col + 1 != std::min(col, link.size_.cols)) {
      return ::testing::AssertionFailure() << "cursor at " << pos.row + 1 << "," << pos.col + 1
                                           << " for " << row << "," << col;
    }
  }
  return ::testing::AssertionSuccess();
}

std::string random_bytes(std::mt19937& random, int max_length) {
  // The length runs from 0 to max_length inclusive, so empty strings are tried too.
  std::string bytes(random() % static_cast<unsigned>(max_length + 1), '\0');
  for (char& b : bytes) {
    // Mostly printable text, with every other byte value now and then.
    b = static_cast<char>(random() % 4 == 0 ? random() % 256 : 'a' + random() % 26);
  }
  return bytes;
}

struct TerminalShape {
  int rows, cols;
};

void PrintTo(const TerminalShape& s, std::ostream* os) { *os << s.cols << "x" << s.rows; }

class DisplayOnEmulator : public testing::TestWithParam<TerminalShape> {};

TEST_P(DisplayOnEmulator, ShowsTheModelAfterEveryOperation) {
  const TerminalShape shape = GetParam();
  // A fixed seed per shape (25 by 80 gives 25080) makes a failing step repeatable.
  std::mt19937 random(static_cast<unsigned>(shape.rows * 1000 + shape.cols));
  EmulatorLink link(shape.rows, shape.cols);
  link.scribble("earlier output\r\nof the shell");
  TerminalDisplay display(link);
  Console console(display);
  console.open_console();
  console.clear_screen();
  ASSERT_TRUE(emulator_shows_model(link, console));
  for (int step = 0; step < 3000; ++step) {
    const int before = link.writes;
    switch (random() % 12) {
      case 0: case 1: case 2: console.print_text(random_bytes(random, 30)); break;
      case 3: console.print_text(random_bytes(random, 200)); break;
      case 4: case 5: console.put_chars(random_bytes(random, 90)); break;
      case 6: console.end_line(); break;
      case 7: console.next_print_zone(); break;
      case 8:
        console.move_cursor(1 + static_cast<int>(random() % 24),
                            1 + static_cast<int>(random() % static_cast<unsigned>(console.width())));
        break;
      case 9: random() % 2 ? console.show_cursor() : console.hide_cursor(); break;
      case 10: console.settle_wrap(); break;
      case 11:
        // About 71 in 100 of these draws do nothing (0.95 × 0.75), and the unchanged screen is
        // compared again.
        if (random() % 20 == 0) {
          console.clear_screen();
        } else if (random() % 4 == 0) {
          // Something else drew on the terminal and a repaint was asked for.
          link.scribble("\x1b[H\x1b[0mjunk\x1b[5;5Hmore junk");
          // Set before the next operation, whose single write must then restore cells the display
          // believes unchanged.
          link.repaint = true;
          console.show_cursor();
        }
        break;
    }
    ASSERT_LE(link.writes - before, 1) << "one write per operation, step " << step;
    ASSERT_TRUE(emulator_shows_model(link, console)) << "after step " << step;
  }
}

// The sizes include 80 columns and one fewer, 24 rows and 25, and terminals larger than the model.
INSTANTIATE_TEST_SUITE_P(Shapes, DisplayOnEmulator,
                         testing::Values(TerminalShape{25, 80}, TerminalShape{24, 80},
                                         TerminalShape{30, 100}, TerminalShape{24, 40},
                                         TerminalShape{25, 79}, TerminalShape{26, 45}));

}  // namespace
}  // namespace cs
