// Whatever is typed, the run ends normally and no line exceeds 255 bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "unit/support/whole_run.hpp"

namespace cs {
namespace {

using testing::run_keys;
using testing::run_typed;
using testing::WholeRun;

bool ended_normally(const WholeRun& run) {
  if (run.exit_status != exit_normal || run.rows.empty()) return false;
  const std::string& last = run.rows.back();
  return last == "DONE" || last == "Cannot complete the square - b=0" ||
         last == "Cannot complete the square - a=0" ||
         last == "Cannot complete the square - overflow";
}

void expect_normal_end(const std::vector<KeyCode>& keys, int width, const char* what) {
  const WholeRun run = run_keys(keys, width);
  EXPECT_TRUE(ended_normally(run)) << what << ", width " << width << ": "
                                   << (run.rows.empty() ? "" : run.rows.back());
  ASSERT_EQ(run.lines.size(), 3u) << what;
  for (const Text& line : run.lines) EXPECT_LE(line.size(), 255u) << what;
  for (const Text* text : {&run.values.a_text, &run.values.b_text, &run.values.c_text}) {
    EXPECT_LE(text->size(), 255u) << what;
  }
}

TEST(WholeRunBadInput, RandomKeyCodes) {
  std::mt19937 random(20240601);
  for (const int width : {80, 40}) {
    // Any 16-bit code: a line ends at about every 256th key.
    std::vector<KeyCode> any(100000);
    for (KeyCode& key : any) key = static_cast<KeyCode>(random() & 0xFFFF);
    expect_normal_end(any, width, "any key code");

    // No Enter at all: the first line takes all 100,000 keys (mostly
    // ignored at 255 bytes, with erasing keys mixed in), then the keyboard
    // answers Enter.
    std::vector<KeyCode> no_enter(100000);
    for (KeyCode& key : no_enter) {
      do {
        key = static_cast<KeyCode>(random() & 0xFFFF);
      } while (character_code(key) == key_enter);
    }
    const WholeRun run = run_keys(no_enter, width);
    EXPECT_TRUE(ended_normally(run));
    EXPECT_EQ(run.keys_played, no_enter.size());
    ASSERT_FALSE(run.lines.empty());
    EXPECT_LE(run.lines[0].size(), 255u);

    // Printable bytes and line ends only, as a paste of random text would give.
    std::vector<KeyCode> printable(100000);
    for (KeyCode& key : printable) {
      key = random() % 50 == 0 ? key_enter : static_cast<KeyCode>(0x20 + random() % 95);
    }
    expect_normal_end(printable, width, "printable text");
  }
}

TEST(WholeRunBadInput, LongPasteKeepsTheFirst255Bytes) {
  std::string pasted = "1";
  while (pasted.size() < 400) pasted += "234567890";
  const WholeRun run = run_typed(pasted + "\n" + pasted + "\n5\n");
  EXPECT_EQ(run.values.a_text, pasted.substr(0, 255));
  EXPECT_EQ(run.values.b_text, pasted.substr(0, 255));
  // Prompt and 255 bytes: rows of 80, 80, 80 and 25 cells; the next prompt
  // follows on the row after.
  EXPECT_EQ(run.rows.at(2), "Enter a:  " + pasted.substr(0, 70));
  EXPECT_EQ(run.rows.at(5), pasted.substr(230, 25));
  EXPECT_EQ(run.rows.at(6).substr(0, 10), "Enter b:  ");
  EXPECT_EQ(run.rows.at(10), "Enter c:  5");
  EXPECT_TRUE(ended_normally(run));
}

}  // namespace
}  // namespace cs
