// The one rule for keys from bytes (console/byte_keyboard.hpp), through
// every source: the text in memory, a pipe, and a source that hands out
// one byte at a time with a wake between any two, so that each byte pair
// of the table also falls across blocks.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "console/byte_keyboard.hpp"
#include "console/text_keyboard.hpp"
#include "host/piped_keyboard.hpp"
#include "unit/support/pipe.hpp"

namespace cs {
namespace {

using testing::Pipe;

// Checks that the same bytes give the same keys whichever source delivers them. Each table row
// pairs a byte string with its expected keys, and both parameterized tests replay it through a
// fresh keyboard per source. One test reads every key, the other only the editing keys, and both
// then read past the end to see when ran_out() changes.
struct ByteCase {
  const char* name;
  std::string bytes;
  std::vector<KeyCode> keys;  // before the end
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name for a
// parameter.
void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.name; }

constexpr KeyCode E = key_enter;

// In "\r\r\n" the first CR is one Enter and the second CR joins the LF as another, hence two. Rows
// holding a NUL pass an explicit length, because building a string from a plain literal stops at
// the first zero byte.
const ByteCase byte_cases[] = {
    {"cr", "a\rb", {'a', E, 'b'}},
    {"lf", "a\nb", {'a', E, 'b'}},
    {"cr_lf_is_one_enter", "a\r\nb", {'a', E, 'b'}},
    {"lf_cr_is_two", "a\n\rb", {'a', E, E, 'b'}},
    {"cr_cr_is_two", "a\r\rb", {'a', E, E, 'b'}},
    {"cr_cr_lf_is_two", "\r\r\n", {E, E}},
    {"lf_lf_is_two", "\n\n", {E, E}},
    {"cr_lf_lf_is_two", "\r\n\n", {E, E}},
    {"cr_byte_lf_is_two", "\rx\n", {E, 'x', E}},
    {"ends_with_lf", "12\n", {'1', '2', E}},
    {"ends_with_cr", "12\r", {'1', '2', E}},
    {"ends_with_cr_lf", "12\r\n", {'1', '2', E}},
    {"ends_without_a_line_end", "12", {'1', '2'}},
    {"empty", "", {}},
    {"nul_and_other_bytes", std::string("\0\x1b\b\x7f\xff\t\x0b\x0c", 8),
     {0, key_escape, key_backspace, 0x7F, 0xFF, '\t', 0x0B, 0x0C}},
    {"nul_between_cr_and_lf", std::string("\r\0\n", 3), {E, 0, E}},
};

// Hands out its bytes one per block, with a block of none (a wake) before
// each.
class TricklingBytes final : public ByteSource {
 public:
  explicit TricklingBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  ByteBlock next_block() override {
    // Tested before the toggle, so the end follows the last byte with no wake between them.
    if (next_ == bytes_.size()) return {nullptr, 0, true};
    woken_ = !woken_;
    if (woken_) return {};
    // The block points into bytes_, which is never changed after construction, so earlier blocks
    // stay valid while this source lives.
    return {reinterpret_cast<const unsigned char*>(bytes_.data()) + next_++, 1, false};
  }

 private:
  std::string bytes_;
  std::size_t next_ = 0;
  bool woken_ = false;
};

enum class Source { text, pipe, trickle };

// A keyboard over the bytes from `source`.
class OverBytes {
 public:
  OverBytes(Source source, const std::string& bytes) {
    if (source == Source::text) keyboard_ = std::make_unique<TextKeyboard>(bytes);
    if (source == Source::trickle) {
      keyboard_ = std::make_unique<ByteKeyboard>(std::make_unique<TricklingBytes>(bytes));
    }
    if (source == Source::pipe) {
      // Nothing reads yet, so the whole text must fit in the pipe's buffer. Closing the write end
      // then lets the reader meet the end instead of waiting.
      pipe_.write(bytes);
      pipe_.close_write();
      keyboard_ = std::make_unique<PipedKeyboard>(pipe_.fds[0]);
    }
  }
  ByteKeyboard& keys() { return *keyboard_; }

 private:
  // Declared before keyboard_, so it is destroyed after the keyboard that was given its
  // descriptor.
  Pipe pipe_;
  std::unique_ptr<ByteKeyboard> keyboard_;
};

class ByteKeys : public ::testing::TestWithParam<ByteCase> {};

TEST_P(ByteKeys, KeyByKeyThenEnterOnceTheBytesHaveEnded) {
  const ByteCase& c = GetParam();
  for (const Source source : {Source::text, Source::pipe, Source::trickle}) {
    SCOPED_TRACE(static_cast<int>(source));
    OverBytes over(source, c.bytes);
    ByteKeyboard& keys = over.keys();
    std::vector<KeyCode> got;
    for (std::size_t i = 0; i < c.keys.size(); ++i) got.push_back(keys.next_key());
    EXPECT_EQ(got, c.keys);
    // Taking the last real key must not count as running out; only the read that yields
    // key_after_end does.
    EXPECT_FALSE(keys.ran_out()) << "every key so far was sent";
    EXPECT_EQ(keys.next_key(), key_after_end);
    EXPECT_TRUE(keys.ran_out());
    EXPECT_EQ(keys.next_key(), key_after_end);
  }
}

TEST_P(ByteKeys, PassingToTheNextEditingKeyKeepsTheSameRule) {
  const ByteCase& c = GetParam();
  // Expected keys come from filtering the row, so trailing keys that are not editing keys must be
  // skipped by the read that reaches the end.
  std::vector<KeyCode> editing;
  for (const KeyCode key : c.keys) {
    if (is_editing_key(key)) editing.push_back(key);
  }
  for (const Source source : {Source::text, Source::pipe, Source::trickle}) {
    SCOPED_TRACE(static_cast<int>(source));
    OverBytes over(source, c.bytes);
    ByteKeyboard& keys = over.keys();
    std::vector<KeyCode> got;
    for (std::size_t i = 0; i < editing.size(); ++i) got.push_back(keys.next_editing_key());
    EXPECT_EQ(got, editing);
    EXPECT_FALSE(keys.ran_out()) << "every key so far was sent";
    EXPECT_EQ(keys.next_editing_key(), key_after_end);
    EXPECT_TRUE(keys.ran_out());
  }
}

// Row names become test name suffixes, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, ByteKeys, ::testing::ValuesIn(byte_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cs
