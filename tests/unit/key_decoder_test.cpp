/*
 * Feeds byte streams to a KeyDecoder and checks the key codes it appends to a vector. Bytes go in
 * one at a time through feed, and gap stands for a pause in the input, which settles what the
 * decoder still holds, such as an Esc that might have begun a longer sequence. A table covers
 * single streams that end in a gap, one test steps through the held state by hand, and a last one
 * puts gaps at every position of random streams. The decoder keeps state between calls, so streams
 * meant to be independent each get their own.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.hpp"

namespace cs {
namespace {

using Keys = std::vector<KeyCode>;

// Decodes a whole stream with no gaps and a gap at its end.
Keys decode_keys(std::string_view bytes) {
  KeyDecoder decoder;
  Keys keys;
  // Where char is signed, a byte such as 0xC3 would be negative without the cast.
  for (const char byte : bytes) decoder.feed(static_cast<std::uint8_t>(byte), keys);
  decoder.gap(keys);
  return keys;
}

// The bytes are a std::string because one stream contains a NUL; that row passes its length, 7, or
// the literal would end there.
struct DecodeCase {
  const char* name;
  std::string bytes;
  Keys keys;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DecodeCase.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class KeyDecoderTable : public testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoderTable, DecodesStreamEndingInGap) {
  EXPECT_EQ(decode_keys(GetParam().bytes), GetParam().keys) << GetParam().name;
}

// An escape sequence without a code of its own gives a single 0, however long it is, while
// malformed UTF-8 and characters outside code page 437 give no key at all. A byte that cuts a
// sequence short is still decoded itself: Esc [ 1 CR gives 0, then 13. Literals such as "\xac" "a"
// are split because a hex escape would swallow the following a.
const DecodeCase decode_cases[] = {
    {"plain characters", "a1 ", {'a', '1', ' '}},
    {"enter is CR", "\r", {13}},
    {"ctrl-j is LF", "\n", {10}},
    {"DEL is backspace", "\x7f", {8}},
    {"BS is backspace", "\x08", {8}},
    {"control bytes are their own code", std::string("\x03\x1a\x1c\x13\x11\x09\x00", 7),
     {3, 26, 28, 19, 17, 9, 0}},
    {"lone esc", "\x1b", {27}},
    {"left arrow CSI", "\x1b[D", {0x4B00}},
    {"left arrow SS3", "\x1bOD", {0x4B00}},
    {"other arrows", "\x1b[A\x1b[B\x1b[C\x1bOA", {0, 0, 0, 0}},
    {"left with modifier", "\x1b[1;5D", {0}},
    {"home end insert delete pgup pgdn", "\x1b[H\x1b[F\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
     {0, 0, 0, 0, 0, 0}},
    {"function keys", "\x1bOP\x1bOS\x1b[15~\x1b[24~\x1b[24;2~", {0, 0, 0, 0, 0}},
    {"SS3 function key with modifier", "\x1bO2P", {0}},
    {"linux console F1", "\x1b[[A", {0}},
    {"long sequence is one key", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12~x", {0, 'x'}},
    {"alt+letter", "\x1bx", {0}},
    {"alt+enter", "\x1b\r", {0}},
    {"alt+utf8 char", "\x1b\xc3\xa9", {0}},
    {"esc esc", "\x1b\x1b", {27, 27}},
    {"esc then left", "\x1b\x1b[D", {27, 0x4B00}},
    {"sequence cut by control byte", "\x1b[1\r", {0, 13}},
    {"sequence cut by esc", "\x1b[\x1b[D", {0, 0x4B00}},
    {"partial CSI at gap", "\x1b[", {0}},
    {"utf8 with cp437 byte", "\xc3\xa9\xc2\xb2\xc3\xb7\xe2\x94\x80", {0x82, 0xFD, 0xF6, 0xC4}},
    {"utf8 glyph of a control byte", "\xe2\x98\xba", {0x01}},
    {"utf8 without cp437 byte", "\xe2\x82\xac" "a", {'a'}},
    {"four-byte utf8 is dropped", "\xf0\x9f\x98\x80" "b", {'b'}},
    {"stray continuation", "\x80\xbf" "c", {'c'}},
    {"invalid lead bytes", "\xc0\xc1\xf5\xff" "d", {'d'}},
    {"overlong encoding", "\xe0\x80\xaf" "e", {'e'}},
    {"surrogate", "\xed\xa0\x80" "f", {'f'}},
    {"truncated then ascii", "\xc3" "g", {'g'}},
    {"truncated at gap", "\xe2\x94", {}},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyDecoderTable, testing::ValuesIn(decode_cases));

// The vector is not cleared between steps, so each expected list repeats the earlier keys.
TEST(KeyDecoder, GapDecidesBetweenEscAndAltKey) {
  KeyDecoder decoder;
  Keys keys;
  decoder.feed(0x1b, keys);
  EXPECT_TRUE(decoder.holding());
  decoder.gap(keys);
  decoder.feed('x', keys);
  EXPECT_FALSE(decoder.holding());
  EXPECT_EQ(keys, (Keys{27, 'x'}));

  decoder.feed(0x1b, keys);
  decoder.feed('[', keys);
  decoder.gap(keys);  // Esc [ typed slowly: one unknown key
  decoder.feed('D', keys);
  EXPECT_EQ(keys, (Keys{27, 'x', 0, 'D'}));
}

// A gap at any point of a stream ends whatever is held there: the keys are
// those of the two parts decoded on their own, so nothing of the first
// part's held bytes leaks past the gap. Every key is a defined code.
TEST(KeyDecoder, AGapAnywhereSplitsTheStreamInTwo) {
  // With a fixed seed, and % in place of a library distribution, each run gets the same streams.
  std::mt19937 random(12345);
  const std::string pieces[] = {"\x1b", "[", "O", "D", "1", ";", "~", "a", "\r", "\x7f",
                                "\xc3", "\xa9", "\xe2", "\x94", "\x80", "\xff", "\n", "\x03"};
  for (int round = 0; round < 300; ++round) {
    std::string stream;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) stream += pieces[random() % std::size(pieces)];
    for (KeyCode key : decode_keys(stream)) {
      EXPECT_TRUE(key <= 0xFF || key == key_left_arrow) << key;
    }
    // Both ends are included: there one part is empty, and a gap with nothing held must add no
    // key.
    for (std::size_t split = 0; split <= stream.size(); ++split) {
      KeyDecoder decoder;
      Keys keys;
      for (std::size_t i = 0; i < split; ++i) decoder.feed(static_cast<std::uint8_t>(stream[i]), keys);
      decoder.gap(keys);
      for (std::size_t i = split; i < stream.size(); ++i) {
        decoder.feed(static_cast<std::uint8_t>(stream[i]), keys);
      }
      decoder.gap(keys);
      Keys apart = decode_keys(stream.substr(0, split));
      const Keys second = decode_keys(stream.substr(split));
      apart.insert(apart.end(), second.begin(), second.end());
      ASSERT_EQ(keys, apart) << "gap at " << split;
    }
    // No gap is fed before the arrow here; its own Esc has to end whatever the stream left held,
    // just as a gap would. After a trailing Esc [ the keys are 0, then key_left_arrow.
    EXPECT_EQ(decode_keys(stream + "\x1b[D"),
              [&] { Keys k = decode_keys(stream); k.push_back(key_left_arrow); return k; }())
        << "after a gap a Left arrow is a Left arrow";
  }
}

}  // namespace
}  // namespace cs
