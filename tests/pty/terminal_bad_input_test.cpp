// Floods of input on a pseudo-terminal: a long paste and random bytes.
// Whatever arrives, the run ends normally, a line keeps only its first 255
// bytes, and nothing typed spills past the rows of its line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <random>
#include <string>
#include <vector>

#include "pty_checks.hpp"
#include "pty_harness.hpp"

namespace cs::pty {
namespace {

constexpr std::size_t line_capacity = 255;
constexpr int prompt_row = 3;  // the row of "Enter a:" after the two title rows
const std::string prompts[] = {"Enter a:  ", "Enter b:  ", "Enter c:  "};

std::string without_trailing_blanks(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// The rows a prompt and its line fill on a screen `width` cells wide.
std::vector<std::string> rows_of(const std::string& shown, std::size_t width) {
  std::vector<std::string> rows;
  for (std::size_t from = 0; from < shown.size(); from += width) {
    rows.push_back(without_trailing_blanks(shown.substr(from, width)));
  }
  return rows;
}

TEST(TerminalBadInput, PasteOfOneMebibyteKeepsTheFirst255BytesOfEachLine) {
  // Three lines of printable text, 1 MiB with their line ends. Each starts
  // with a number and a letter, so the run reads a=1, b=0, c=5 and ends in
  // the b=0 refusal with the entry rows still on the screen.
  constexpr std::size_t total = 1 << 20;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> printable(0x20, 0x7E);
  const char* const starts[] = {"1z", "0z", "5z"};
  std::string lines[3];
  std::string paste;
  for (int i = 0; i < 3; ++i) {
    lines[i] = starts[i];
    const std::size_t length = (total - paste.size()) / (3 - i) - 1;
    while (lines[i].size() < length) lines[i] += static_cast<char>(printable(random));
    paste += lines[i] + "\r";
  }
  ASSERT_EQ(paste.size(), total);

  PtyRun run(Launch{});
  ASSERT_TRUE(run.wait_for_row(prompt_row, "Enter a:")) << run.screen_text();
  run.type(paste);
  ASSERT_TRUE(exited_with(run.wait_exit(30000ms), 0)) << run.screen_text();

  int row = prompt_row;
  for (int i = 0; i < 3; ++i) {
    for (const std::string& expected : rows_of(prompts[i] + lines[i].substr(0, line_capacity), 80)) {
      EXPECT_EQ(run.row(row), expected) << "row " << row << "\n" << run.screen_text();
      ++row;
    }
  }
  EXPECT_EQ(run.row(row), "");
  EXPECT_EQ(run.row(row + 1), "Cannot complete the square - b=0") << run.screen_text();
  EXPECT_TRUE(modes_as_before(run));
  EXPECT_TRUE(run.cursor_visible());
}

TEST(TerminalBadInput, RandomBytesStayWithinTheirLineAndTheRunEndsNormally) {
  // 100,000 random bytes of every value but CR (Enter) go to the three
  // prompts, a third each: control bytes, escape sequences whole and
  // broken, UTF-8 and malformed UTF-8, erasing keys. Then each line is
  // emptied by more Backspaces than it can hold and typed afresh: "x"
  // first ends any sequence the random bytes left open, whatever the
  // timing, so the Backspaces and the Enter count as themselves.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> any_byte(0, 255);
  const char* const typed[] = {"1", "0", "5"};
  PtyRun run(Launch{});
  ASSERT_TRUE(run.wait_for_row(prompt_row, "Enter a:")) << run.screen_text();
  for (int i = 0; i < 3; ++i) {
    std::string noise;
    while (noise.size() < 100000 / 3) {
      const int byte = any_byte(random);
      if (byte != '\r') noise += static_cast<char>(byte);
    }
    run.type(noise);
    run.pump(100ms);
    // Prompt and 255 bytes fill four rows of 80 cells: the row after them
    // stays blank, and the cursor never passes it.
    const int first = prompt_row + i;
    EXPECT_EQ(run.row(first + 4), "") << "line " << i << "\n" << run.screen_text();
    EXPECT_LE(run.cursor().row, first + 3) << "line " << i;
    run.type("x" + std::string(line_capacity + 1, '\x7f') + typed[i] + "\r");
    if (i < 2) {
      ASSERT_TRUE(run.wait_until([&] {
        return run.row(first + 1) == without_trailing_blanks(prompts[i + 1]) &&
               run.cursor() == Cursor{first + 1, 11};
      })) << run.screen_text();
    }
  }
  ASSERT_TRUE(exited_with(run.wait_exit(10000ms), 0)) << run.screen_text();

  // The erasing left no trace of the noise: the screen is the transcript
  // of a run typed cleanly.
  EXPECT_EQ(run.row(1), "Complete the square");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(run.row(prompt_row + i), prompts[i] + typed[i]);
  for (int row = prompt_row + 3; row <= 25; ++row) {
    EXPECT_EQ(run.row(row), row == prompt_row + 4 ? "Cannot complete the square - b=0" : "")
        << "row " << row << "\n" << run.screen_text();
  }
  EXPECT_TRUE(modes_as_before(run));
  EXPECT_TRUE(run.cursor_visible());
}

}  // namespace
}  // namespace cs::pty
