// JSON strings: the escapes JSON needs, and valid UTF-8 whatever the bytes
// given, each ill-formed sequence (its maximal subpart) replaced by U+FFFD.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "app/json_text.hpp"
#include "console/utf8.hpp"

namespace cs {
namespace {

const std::string fffd = "\xEF\xBF\xBD";

std::string json_string(std::string_view bytes) {
  std::string out;
  append_json_string(out, bytes);
  return out;
}

struct JsonCase {
  std::string bytes;
  std::string json;  // between the quotes
};

class JsonString : public testing::TestWithParam<JsonCase> {};

TEST_P(JsonString, IsValidUtf8) {
  EXPECT_EQ(json_string(GetParam().bytes), "\"" + GetParam().json + "\"");
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, JsonString,
    testing::Values(JsonCase{"", ""}, JsonCase{"DONE", "DONE"},
                    JsonCase{"a\"b\\c/", "a\\\"b\\\\c/"},
                    JsonCase{std::string("\0\x01\n\x1f", 4), "\\u0000\\u0001\\u000a\\u001f"},
                    JsonCase{"\x7f", "\x7f"}));  // JSON asks no escape of DEL

INSTANTIATE_TEST_SUITE_P(
    WellFormed, JsonString,
    testing::Values(JsonCase{"x\xC2\xB2 \xC3\xB7", "x\xC2\xB2 \xC3\xB7"},      // two bytes
                    JsonCase{"\xC2\x80\xDF\xBF", "\xC2\x80\xDF\xBF"},          // their bounds
                    JsonCase{"\xE2\x82\xAC\xE0\xA0\x80", "\xE2\x82\xAC\xE0\xA0\x80"},
                    JsonCase{"\xED\x9F\xBF\xEE\x80\x80", "\xED\x9F\xBF\xEE\x80\x80"},  // by the surrogates
                    JsonCase{"\xEF\xBF\xBD", "\xEF\xBF\xBD"},
                    JsonCase{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},          // four bytes
                    JsonCase{"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"}));

INSTANTIATE_TEST_SUITE_P(
    IllFormed, JsonString,
    testing::Values(
        // Overlong forms: the lead byte cannot begin one.
        JsonCase{"\xC0\xAF", fffd + fffd}, JsonCase{"\xC1\xBF", fffd + fffd},
        JsonCase{"\xE0\x80\xAF", fffd + fffd + fffd},
        JsonCase{"\xE0\x9F\xBF", fffd + fffd + fffd},
        JsonCase{"\xF0\x80\x80\xAF", fffd + fffd + fffd + fffd},
        JsonCase{"\xF0\x8F\xBF\xBF", fffd + fffd + fffd + fffd},
        // Surrogates, paired or not.
        JsonCase{"\xED\xA0\x80", fffd + fffd + fffd},
        JsonCase{"\xED\xBF\xBF", fffd + fffd + fffd},
        JsonCase{"\xED\xA0\xBD\xED\xB8\x80", fffd + fffd + fffd + fffd + fffd + fffd},
        // Cut short: one replacement for the whole start, then what follows.
        JsonCase{"\xC3", fffd}, JsonCase{"\xE2\x82", fffd}, JsonCase{"\xF0\x9F\x98", fffd},
        JsonCase{"a\xE2\x82" "b", "a" + fffd + "b"},
        JsonCase{"\xE2\x82\xE2\x82\xAC", fffd + "\xE2\x82\xAC"},
        JsonCase{"\xF0\x9F\"", fffd + "\\\""},
        JsonCase{"\xC3\n", fffd + "\\u000a"},
        // Stray continuation bytes.
        JsonCase{"\x80", fffd}, JsonCase{"\xBF\xBF", fffd + fffd},
        JsonCase{"\xC3\xA9\xA9", "\xC3\xA9" + fffd},
        // Above U+10FFFF, and bytes that never start a character.
        JsonCase{"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        JsonCase{"\xF5\x80\x80\x80", fffd + fffd + fffd + fffd},
        JsonCase{"\xF8\x88\x80\x80\x80", fffd + fffd + fffd + fffd + fffd},
        JsonCase{"\xFE\xFF", fffd + fffd}));

// Whether `text` is well-formed UTF-8 with no raw control character below
// U+0020, as a JSON string's contents must be.
bool json_safe(std::string_view text) {
  while (!text.empty()) {
    const Utf8Read read = read_utf8(text);
    if (!read.well_formed || read.code_point < 0x20) return false;
    text.remove_prefix(read.length);
  }
  return true;
}

// Any bytes at all give a JSON string; well-formed text without a
// character to escape comes out as it went in.
TEST(JsonStringBytes, AnyBytesGiveValidJsonAndGoodTextIsKept) {
  std::mt19937_64 random(29);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(random() % 12, '\0');
    for (char& b : bytes) b = static_cast<char>(random() >> 56);
    const std::string json = json_string(bytes);
    ASSERT_TRUE(json_safe(json)) << testing::PrintToString(bytes);

    std::string text;
    for (std::uint64_t n = random() % 6; n > 0; --n) {
      char32_t cp = static_cast<char32_t>(0x20 + random() % (0x110000 - 0x20));
      if (cp >= 0xD800 && cp <= 0xDFFF) cp -= 0x800;
      if (cp == '"' || cp == '\\') cp = 'x';
      const Utf8Glyph glyph = encode_utf8(cp);
      text.append(glyph.bytes, glyph.length);
    }
    ASSERT_EQ(json_string(text), "\"" + text + "\"") << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace cs
