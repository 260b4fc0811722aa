// The screen and the keys right after the program has the terminal back:
// after a stop and continue, or a size change, that lands while a key's
// echo is on its way, the screen is right before any further key; keys
// typed while the program was stopped keep their meaning. Races run in
// shards, so ctest spreads them, with enough runs in all to catch a fault
// of one in a hundred.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>

#include "pty_checks.hpp"
#include "pty_harness.hpp"

namespace cs::pty {
namespace {

constexpr int shards = 8;
constexpr int stops_per_shard = 150;  // 1200 in all

void spin_for(std::chrono::microseconds time) {
  const auto until = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < until) {
  }
}

// What a shell or another program draws while the program is away.
constexpr std::string_view junk = "\x1b[H\x1b[2J[1]+  Stopped\r\n$ fg\r\n";

// Row 3 holds the prompt and what is typed; the cursor follows it.
bool shows_line(const PtyRun& run, const std::string& typed) {
  return run.row(1) == "Complete the square" && run.row(2) == "f(x)=ax\u00b2 + bx + c" &&
         run.row(3) == (typed.empty() ? "Enter a:" : "Enter a:  " + typed) &&
         run.cursor() == Cursor{3, 11 + static_cast<int>(typed.size())} && run.cursor_visible();
}

// Types the next key of a line that stays short: a digit, or Backspace
// when the digit is there. Returns what the line holds then.
std::string type_next_key(PtyRun& run, const std::string& typed) {
  run.type(typed.empty() ? "7" : "\x7f");
  return typed.empty() ? "7" : "";
}

class StaleBatch : public testing::TestWithParam<int> {};

// A key is typed and a stop request follows it within a few hundred
// microseconds, so it lands anywhere in the key's echo: before it is
// drawn, while it is built, at its write. After the continue the screen
// must be right with no key pressed.
TEST_P(StaleBatch, AfterAStopAndContinueTheScreenIsRightBeforeAnyKey) {
  Launch launch;
  launch.group = Group::foreground_job;
  PtyRun run(launch);
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:")) << run.screen_text();
  std::mt19937 random(static_cast<unsigned>(GetParam()));
  std::uniform_int_distribution<int> gap_us(0, 150);
  std::string typed;
  for (int i = 0; i < stops_per_shard; ++i) {
    typed = type_next_key(run, typed);
    spin_for(std::chrono::microseconds(gap_us(random)));
    run.send_signal(SIGTSTP);
    ASSERT_TRUE(run.wait_stopped()) << "stop " << i;
    run.pump(0ms);
    run.scribble(junk);
    run.send_signal(SIGCONT);
    ASSERT_TRUE(run.wait_until([&] { return shows_line(run, typed); }, 3000ms))
        << "stop " << i << ": the screen stayed wrong\n" << run.screen_text();
  }
  run.type("\r0\r5\r");
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  EXPECT_TRUE(modes_as_before(run));
}

// The same for a size change, which asks for a repaint by SIGWINCH.
TEST_P(StaleBatch, AfterASizeChangeTheScreenIsRightBeforeAnyKey) {
  PtyRun run(Launch{});
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:")) << run.screen_text();
  std::mt19937 random(static_cast<unsigned>(GetParam()) + 100);
  std::uniform_int_distribution<int> gap_us(0, 150);
  std::string typed;
  for (int i = 0; i < stops_per_shard; ++i) {
    typed = type_next_key(run, typed);
    spin_for(std::chrono::microseconds(gap_us(random)));
    run.scribble(junk);
    run.resize(i % 2 == 0 ? 30 : 25, i % 2 == 0 ? 100 : 80);
    ASSERT_TRUE(run.wait_until([&] { return shows_line(run, typed); }, 3000ms))
        << "size change " << i << ": the screen stayed wrong\n" << run.screen_text();
  }
  run.type("\r0\r5\r");
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
}

INSTANTIATE_TEST_SUITE_P(Shards, StaleBatch, testing::Range(0, shards));

// Typed while the program is stopped: the terminal is cooked then, and
// turns the Enter's CR into LF, which is still Enter once the program goes
// on (as for keys typed before it started).
TEST(CookedWhileStopped, EnterTypedWhileStoppedEndsTheLine) {
  Launch launch;
  launch.group = Group::foreground_job;
  PtyRun run(launch);
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:")) << run.screen_text();
  run.send_signal(SIGTSTP);
  ASSERT_TRUE(run.wait_stopped());
  run.type("2\r6\r");
  run.pump(50ms);
  run.send_signal(SIGCONT);
  ASSERT_TRUE(run.wait_for_row(5, "Enter c:")) << run.screen_text();
  EXPECT_EQ(run.row(3), "Enter a:  2");
  EXPECT_EQ(run.row(4), "Enter b:  6");
  // Keys typed in raw mode again: LF is Ctrl-J, stored as its glyph.
  run.type("\n5");
  EXPECT_TRUE(run.wait_for_row(5, "Enter c:  \u25d95")) << run.screen_text();
  run.type("\r");
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  EXPECT_TRUE(modes_as_before(run));
}

}  // namespace
}  // namespace cs::pty
