/*
 * Feeds raw bytes through pipes to two keyboard classes and checks the key codes that come out.
 * Each test writes before it reads, so the bytes already wait in the pipe when next_key asks for
 * them. Closing the write end plays the end of input: the piped keyboard then answers Enter, while
 * the terminal one throws InputLost.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/key_sources.hpp"

namespace cs {
namespace {

// A pipe standing in for standard input or the terminal.
struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    close_write();
    ::close(fds[0]);
  }
  void write(const std::string& bytes) {
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void close_write() {
    // A test may already have closed this end; the -1 keeps the destructor from closing the number
    // twice.
    if (fds[1] >= 0) ::close(fds[1]);
    fds[1] = -1;
  }
  int fds[2] = {-1, -1};
};

std::vector<KeyCode> keys_of(Keyboard& keyboard, int count) {
  std::vector<KeyCode> keys;
  for (int i = 0; i < count; ++i) keys.push_back(keyboard.next_key());
  return keys;
}

TEST(PipedKeyboard, EveryByteIsAKeyAndLineEndsAreEnter) {
  Pipe input;
  PipedKeyboard keyboard(input.fds[0]);
  // The explicit length 11 keeps the final zero byte, which a plain C string would lose.
  input.write(std::string("1\n2\r3\r\n\x1b\x7f\xfd\x00", 11));
  EXPECT_EQ(keys_of(keyboard, 9),
            (std::vector<KeyCode>{'1', 13, '2', 13, '3', 13, 27, 0x7F, 0xFD}));
  EXPECT_EQ(keyboard.next_key(), 0);
  input.write("4\r");  // CR at the end of one read, LF at the start of the next
  EXPECT_EQ(keys_of(keyboard, 2), (std::vector<KeyCode>{'4', 13}));
  input.write("\n5");
  input.close_write();
  EXPECT_EQ(keyboard.next_key(), '5');
  EXPECT_EQ(keys_of(keyboard, 3), (std::vector<KeyCode>(3, key_enter))) << "after the end: Enter";
}

TEST(TerminalKeyboard, DecodesAndWaitsTheEscDelay) {
  Pipe tty;
  TerminalKeyboard keyboard(tty.fds[0]);
  tty.write("a\x1b[D\r");
  EXPECT_EQ(keys_of(keyboard, 3), (std::vector<KeyCode>{'a', key_left_arrow, 13}));
  tty.write("\x1b");  // nothing follows: Esc after the delay
  EXPECT_EQ(keyboard.next_key(), key_escape);
  // The unmapped sequence is consumed whole and gives a single key 0, so x comes next.
  tty.write("\x1b[15~x");
  EXPECT_EQ(keys_of(keyboard, 2), (std::vector<KeyCode>{0, 'x'}));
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
  // The tty stays empty until this callback writes k, so next_key can return only if the wake ran
  // during its wait.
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
