#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "terminal/terminal_keyboard.hpp"
#include "unit/support/pipe.hpp"

namespace cs {
namespace {

using testing::next_keys;
using testing::Pipe;

TEST(TerminalKeyboard, DecodesAndWaitsTheEscDelay) {
  Pipe tty;
  TerminalKeyboard keyboard(tty.fds[0]);
  tty.write("a\x1b[D\r");
  EXPECT_EQ(next_keys(keyboard, 3), (std::vector<KeyCode>{'a', key_left_arrow, 13}));
  tty.write("\x1b");  // nothing follows: Esc after the delay
  EXPECT_EQ(keyboard.next_key(), key_escape);
  tty.write("\x1b[15~x");
  EXPECT_EQ(next_keys(keyboard, 2), (std::vector<KeyCode>{0, 'x'}));
}

TEST(TerminalKeyboard, HangUpEndsTheInput) {
  Pipe tty;
  TerminalKeyboard keyboard(tty.fds[0]);
  tty.write("z");
  tty.close_write();
  EXPECT_EQ(keyboard.next_key(), 'z');
  EXPECT_THROW(keyboard.next_key(), InputLost);
}

TEST(TerminalKeyboard, WakeIsHandledWhileWaiting) {
  Pipe tty, wake;
  int wakes = 0;
  TerminalKeyboard keyboard(tty.fds[0], WakeWatch{wake.fds[0], [&] {
                                                     char byte;
                                                     ASSERT_EQ(::read(wake.fds[0], &byte, 1), 1);
                                                     ++wakes;
                                                     tty.write("k");
                                                   }});
  wake.write("w");
  EXPECT_EQ(keyboard.next_key(), 'k');
  EXPECT_EQ(wakes, 1);
}

}  // namespace
}  // namespace cs
