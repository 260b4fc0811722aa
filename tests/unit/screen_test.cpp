/*
 * Checks that an item too long for the rest of its row moves whole to the next: five characters at
 * column 78 land on row 2.
 */
#include <gtest/gtest.h>

#include "console/headless_display.hpp"
#include "console/screen.hpp"

namespace cs {
namespace {

TEST(Screen, ItemFitsOrMovesToNextRow) {
  HeadlessDisplay display;
  Console console(display);
  console.open_console();
  console.clear_screen();
  console.move_cursor(1, 78);
  console.print_text("abcde");
  EXPECT_EQ(HeadlessDisplay::row_text(console.screen(), 2), "abcde");
  EXPECT_EQ(console.cursor_position().col, 6);
}

}  // namespace
}  // namespace cs
