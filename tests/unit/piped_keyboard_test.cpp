#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/piped_keyboard.hpp"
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

}  // namespace
}  // namespace cs
