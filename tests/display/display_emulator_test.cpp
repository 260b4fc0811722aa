// The terminal display's byte stream fed straight into a terminal
// emulator: after every console operation the emulator must show exactly
// the screen model, whatever mix of writes, wraps, scrolls, cursor moves
// and repaints led there.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "console/console.hpp"
#include "emulator_link.hpp"
#include "support/leftover_states.hpp"
#include "terminal/terminal_display.hpp"

namespace cs {
namespace {

std::string random_bytes(std::mt19937& random, int max_length) {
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
  std::mt19937 random(static_cast<unsigned>(shape.rows * 1000 + shape.cols));
  EmulatorLink link(shape.rows, shape.cols);
  link.scribble("earlier output\r\nof the shell");
  TerminalDisplay display(link);
  Console console(display);
  console.open_console();
  console.clear_screen();
  ASSERT_TRUE(emulator_shows_model(link, console));
  int stale = 0;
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
        if (random() % 20 == 0) {
          console.clear_screen();
        } else if (random() % 4 == 0) {
          // Something else drew on the terminal and a repaint was asked for.
          link.scribble("\x1b[H\x1b[0mjunk\x1b[5;5Hmore junk");
          link.repaint = true;
          console.show_cursor();
        } else if (random() % 3 == 0) {
          // Something else drew, and the signal that asks for the repaint
          // came after the operation's batch was built: the batch is not
          // written, the repaint is, in the same operation.
          link.scribble("\x1b[H\x1b[0mjunk\x1b[7;3Hmore junk");
          link.stale_next_send = true;
          if (random() % 3 == 0) {
            console.clear_screen();
          } else {
            console.print_text(random_bytes(random, 10));
          }
          if (link.stale_next_send) {
            // The operation had nothing to send, so no batch to go stale:
            // the request is seen at the next operation instead.
            link.stale_next_send = false;
            link.repaint = true;
            console.show_cursor();
          } else {
            ++stale;
          }
        }
        break;
    }
    ASSERT_LE(link.writes - before, 1) << "one write per operation, step " << step;
    ASSERT_TRUE(emulator_shows_model(link, console)) << "after step " << step;
  }
  EXPECT_GT(stale, 20) << "stale batches replaced by a repaint";
}

INSTANTIATE_TEST_SUITE_P(Shapes, DisplayOnEmulator,
                         testing::Values(TerminalShape{25, 80}, TerminalShape{24, 80},
                                         TerminalShape{30, 100}, TerminalShape{24, 40},
                                         TerminalShape{25, 79}, TerminalShape{26, 45}));

}  // namespace
}  // namespace cs

namespace cs {
namespace {

// The take-over puts right whatever an earlier program left set, so the
// screen is the model's from the first operation on.
using terminal_states::LeftoverState;

class LeftoverOnEmulator : public testing::TestWithParam<LeftoverState> {};

TEST_P(LeftoverOnEmulator, TheTakeOverPutsItRight) {
  EmulatorLink link(25, 80);
  link.scribble(GetParam().bytes);
  TerminalDisplay display(link);
  Console console(display);
  console.open_console();
  console.clear_screen();
  std::mt19937 random(7);
  for (int line = 0; line < 40; ++line) {
    console.print_text(random_bytes(random, 50));
    console.end_line();
    ASSERT_TRUE(emulator_shows_model(link, console)) << "after line " << line;
  }
  console.move_cursor(1, 1);
  console.put_chars("qxl");  // letters the line-drawing set would replace
  console.show_cursor();
  ASSERT_TRUE(emulator_shows_model(link, console));
}

INSTANTIATE_TEST_SUITE_P(States, LeftoverOnEmulator, testing::ValuesIn(terminal_states::leftover_states),
                         terminal_states::leftover_state_name);

}  // namespace
}  // namespace cs
