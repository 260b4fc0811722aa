// Text items taken from an input line, and the text helpers the fraction
// rule relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless_display.hpp"
#include "console/line_editor.hpp"
#include "console/console.hpp"
#include "runtime/program_end.hpp"
#include "runtime/text.hpp"
#include "unit/support/whole_run.hpp"

namespace cs {
namespace {

using testing::ScriptedKeyboard;

// The items of one typed line, taken one after another.
std::vector<Text> items_of(const std::string& line, int count) {
  HeadlessDisplay display;
  Console console(display);
  // Every byte is typed as its own key: 10 is Ctrl-J, a line feed, not Enter.
  std::vector<KeyCode> keys(line.begin(), line.end());
  // Where char is signed, a byte above 0x7F is sign-extended on conversion; the mask brings it
  // back to its own code, so 0xFD is 253 again.
  for (KeyCode& key : keys) key &= 0xFF;
  keys.push_back(key_enter);
  ScriptedKeyboard keyboard(keys);
  LineEditor editor(console, keyboard);
  console.open_console();
  // The line must be read before items are taken. The Enter added above ends this call.
  editor.read_line("");
  std::vector<Text> items;
  // Asking for more items than the line holds is allowed and gives empty texts.
  for (int i = 0; i < count; ++i) items.push_back(editor.next_text_item());
  return items;
}

// The number of expected items decides how many are taken. A trailing "" therefore checks that the
// line is used up, while a case without it checks only the items listed.
struct ItemCase {
  std::string line;
  std::vector<Text> items;  // the first items, in order
};

// A quote opens a quoted item only at the item's start, so x"y" keeps its quotes. After a closing
// quote, blanks, tabs and one comma are passed over: in `"a" ,,c` the first comma goes with "a"
// and the second ends an empty item. Blanks before an item are dropped, but those after an
// unquoted one are kept.
TEST(TextItem, Rules) {
  const std::vector<ItemCase> cases = {
      {"", {"", ""}},
      {"13", {"13", ""}},
      {"1,5", {"1", "5", ""}},
      {",7", {"", "7"}},
      {"1,,2", {"1", "", "2"}},
      {"1,", {"1", ""}},
      {"\"3/4\"", {"3/4", ""}},
      {"\"3", {"3", ""}},
      {"\"a\"b", {"a", "b"}},
      {"\"a,b\",c", {"a,b", "c"}},
      {"\"a\"  \t,c", {"a", "c"}},
      {"\"a\" ,,c", {"a", "", "c"}},
      {"\"\"", {"", ""}},
      {"\"\",x", {"", "x"}},
      {"x\"y\"", {"x\"y\"", ""}},
      {"   ", {"", ""}},
      {"  7  ", {"7  ", ""}},
      {"\t5", {"5"}},
      {"5\t", {"5\t"}},
      {"\n \t8", {"8"}},
      {" 1 2 , 3", {"1 2 ", "3"}},
      {" \"q\"", {"q", ""}},
      {"\x0b\x07" "9", {"\x0b\x07" "9"}},  // only blank, tab and line feed are passed over
  };
  for (const ItemCase& c : cases) {
    EXPECT_EQ(items_of(c.line, static_cast<int>(c.items.size())), c.items)
        << "line [" << c.line << "]";
  }
}

TEST(TextItem, ByteZeroBelongsToTheItem) {
  // The explicit length 3 keeps the text from ending at the zero byte, and splitting the literal
  // stops "\0" and "2" from being read as one octal escape.
  const std::string line("1\0" "2", 3);
  EXPECT_EQ(items_of(line, 1)[0], line);
}

TEST(TextItem, LongestLineIsOneItem) {
  const std::string line(255, 'w');
  EXPECT_EQ(items_of(line, 1)[0], line);
}

// Positions count from 1, and 0 means not found. The start itself is included: in "6/4/2" a search
// from 4 finds the slash at 4, one from 5 finds nothing. An empty pattern is found at the start
// position as long as that lies within the text.
TEST(TextHelpers, FindInText) {
  struct Case {
    long start;
    const char* text;
    const char* pattern;
    std::size_t position;
  };
  const Case cases[] = {
      {1, "3/4", "/", 2},        {1, "34", "/", 0},      {1, "", "/", 0},
      {1, "/", "/", 1},          {1, "6/4/2", "/", 2},   {3, "6/4/2", "/", 4},
      {4, "6/4/2", "/", 4},      {5, "6/4/2", "/", 0},   {6, "6/4/2", "/", 0},
      {100, "6/4/2", "/", 0},    {1, "abcabc", "bc", 2}, {3, "abcabc", "bc", 5},
      {1, "ab", "abc", 0},       {2, "abc", "", 2},      {3, "abc", "", 3},
      {4, "abc", "", 0},         {1, "", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_in_text(c.start, c.text, c.pattern), c.position)
        << c.start << " [" << c.text << "] [" << c.pattern << "]";
  }
}

// Positions match those of `find_in_text`: the slash of "3/4" is at 2, so the text from 3 is "4".
TEST(TextHelpers, TextFrom) {
  EXPECT_EQ(text_from("3/4", 3), "4");
  EXPECT_EQ(text_from("3/4", 1), "3/4");
  EXPECT_EQ(text_from("3/", 3), "");   // one past the end
  EXPECT_EQ(text_from("3/", 40), "");
  EXPECT_EQ(text_from("", 1), "");
  EXPECT_EQ(text_from("6/4/2", 3), "4/2");
}

TEST(TextHelpers, StartBelowOneIsError5) {
  for (const long start : {0L, -1L}) {
    try {
      find_in_text(start, "abc", "b");
      // Reached only if the call returns, so a missing error fails the test instead of passing
      // unnoticed.
      ADD_FAILURE() << "find_in_text accepted start " << start;
    } catch (const RuntimeErrorRaised& raised) {
      EXPECT_EQ(raised.number, error_bad_argument);
      EXPECT_NE(raised.location, 0);
    }
    try {
      (void)text_from("abc", start);
      ADD_FAILURE() << "text_from accepted position " << start;
    } catch (const RuntimeErrorRaised& raised) {
      EXPECT_EQ(raised.number, error_bad_argument);
      EXPECT_NE(raised.location, 0);
    }
  }
  // Even on an empty text the bad start is noticed first.
  EXPECT_THROW(find_in_text(0, "", "/"), RuntimeErrorRaised);
  EXPECT_THROW((void)text_from("", 0), RuntimeErrorRaised);
}

}  // namespace
}  // namespace cs
