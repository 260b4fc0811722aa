#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/piped_keyboard.hpp"
#include "unit/support/pipe.hpp"

namespace cs {
namespace {

using testing::next_keys;
using testing::Pipe;

TEST(PipedKeyboard, EveryByteIsAKeyAndLineEndsAreEnter) {
  Pipe input;
  PipedKeyboard keyboard(input.fds[0]);
  input.write(std::string("1\n2\r3\r\n\x1b\x7f\xfd\x00", 11));
  EXPECT_EQ(next_keys(keyboard, 9),
            (std::vector<KeyCode>{'1', 13, '2', 13, '3', 13, 27, 0x7F, 0xFD}));
  EXPECT_EQ(keyboard.next_key(), 0);
  input.write("4\r");  // CR at the end of one read, LF at the start of the next
  EXPECT_EQ(next_keys(keyboard, 2), (std::vector<KeyCode>{'4', 13}));
  input.write("\n5");
  input.close_write();
  EXPECT_EQ(keyboard.next_key(), '5');
  EXPECT_EQ(next_keys(keyboard, 3), (std::vector<KeyCode>(3, key_enter))) << "after the end: Enter";
}

TEST(PipedKeyboard, PassingToTheNextEditingKeyGivesWhatKeyByKeyGives) {
  // The same bytes read key by key, keeping only the editing keys, and read
  // by next_editing_key, which scans the buffer: a CR as the last byte of
  // one read and its LF as the first of the next (4096-byte reads), a LF
  // after a passed-over byte, bytes of value 0, CR CR LF, and the end.
  const std::string bytes = std::string(4095, 'x') + "\r\nab\n\b" + std::string(3, '\0') +
                            "\x1b" + "cd\r\r\n" + std::string(5000, 'y') + "\x7f\x08";
  const std::vector<KeyCode> expected = {13, 13, 8, 27, 13, 13, 8, 13, 13};
  for (const bool by_scan : {false, true}) {
    Pipe input;
    PipedKeyboard keyboard(input.fds[0]);
    input.write(bytes);
    input.close_write();
    std::vector<KeyCode> got;
    while (got.size() < expected.size()) {
      if (by_scan) {
        got.push_back(keyboard.next_editing_key());
      } else if (const KeyCode key = keyboard.next_key(); is_editing_key(key)) {
        got.push_back(key);
      }
    }
    EXPECT_EQ(got, expected) << (by_scan ? "next_editing_key" : "key by key");
  }
}

TEST(PipedKeyboard, WakesThatNeverStopDoNotStarveTheKeys) {
  // A wake descriptor that stays readable (its handler leaves it full), as
  // under a storm of signals: the keys waiting beside it still come.
  Pipe input, wake;
  wake.write("w");
  int wakes = 0;
  PipedKeyboard keyboard(input.fds[0], WakeWatch{wake.fds[0], [&] {
                                                   if (++wakes > 100) throw InputLost{};
                                                 }, {}, {}});
  input.write("7\n");
  EXPECT_EQ(next_keys(keyboard, 2), (std::vector<KeyCode>{'7', key_enter}));
  EXPECT_LE(wakes, 2);
}

}  // namespace
}  // namespace cs
