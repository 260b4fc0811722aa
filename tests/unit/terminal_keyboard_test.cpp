#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <thread>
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
                                                   }, {}, {}});
  // The session's repaint follows the wake's own handling.
  int repaints = 0;
  keyboard.offer_repaint([&] { repaints += wakes; });
  wake.write("w");
  EXPECT_EQ(keyboard.next_key(), 'k');
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(wakes, 1);
}

// The rest of a sequence arrives in a later read, while the keyboard
// already waits in a new call: the Esc delay runs from the Esc, so the
// sequence is still whole. A long delay keeps the case free of timing.
struct SplitCase {
  const char* first;
  const char* later;
  std::vector<KeyCode> keys;
};

TEST(TerminalKeyboard, TheEscDelayRunsFromTheEscAcrossReadsAndCalls) {
  const SplitCase cases[] = {
      {"123\x1b", "[D", {'1', '2', '3', key_left_arrow}},
      {"123\x1b[", "D", {'1', '2', '3', key_left_arrow}},
      {"\x1b", "[D", {key_left_arrow}},
      {"x\xc3", "\xa9", {'x', 0x82}},  // e acute, split between its two bytes
      {"\xe2\x96", "\x88", {0xDB}},   // full block, split after two bytes
  };
  for (const SplitCase& c : cases) {
    Pipe tty;
    TerminalKeyboard keyboard(tty.fds[0], {}, TerminalKeyOptions{60000, {}});
    tty.write(c.first);
    std::vector<KeyCode> keys;
    const std::size_t before_wait = std::string(c.first).find_first_of("\x1b\xc3\xe2");
    for (std::size_t i = 0; i < before_wait; ++i) keys.push_back(keyboard.next_key());
    std::thread later([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      tty.write(c.later);
    });
    keys.push_back(keyboard.next_key());
    later.join();
    EXPECT_EQ(keys, c.keys) << c.first << " then " << c.later;
  }
}

TEST(TerminalKeyboard, EscEscWaitsForTheSecondFromItsOwnArrival) {
  Pipe tty;
  TerminalKeyboard keyboard(tty.fds[0], {}, TerminalKeyOptions{60000, {}});
  tty.write("\x1b\x1b");
  EXPECT_EQ(keyboard.next_key(), key_escape);
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    tty.write("[D");
  });
  EXPECT_EQ(keyboard.next_key(), key_left_arrow);
  later.join();
}

TEST(TerminalKeyboard, LineFeedsTypedInCookedModeAreEnter) {
  // Typed while the terminal was cooked, before the program took it and
  // again while it was stopped: the cooked terminal made each Enter an LF.
  // The LFs after those the session counted are Ctrl-J again.
  Pipe tty;
  std::deque<std::optional<std::size_t>> counts{4};
  TerminalKeyOptions options;
  options.cooked_input = [&]() -> std::optional<std::size_t> {
    if (counts.empty()) return std::nullopt;
    const std::optional<std::size_t> count = counts.front();
    counts.pop_front();
    return count;
  };
  TerminalKeyboard keyboard(tty.fds[0], {}, options);
  tty.write("1\n2\n3\n");
  EXPECT_EQ(next_keys(keyboard, 6), (std::vector<KeyCode>{'1', 13, '2', 13, '3', 10}));
  // Raw mode again after a stop, with "4" and Enter typed meanwhile.
  counts.push_back(2);
  tty.write("4\n5\n");
  EXPECT_EQ(next_keys(keyboard, 4), (std::vector<KeyCode>{'4', 13, '5', 10}));
}

}  // namespace
}  // namespace cs
