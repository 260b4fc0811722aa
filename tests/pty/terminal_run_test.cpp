// The built program on a pseudo-terminal, read back through libvterm: what
// a person sees, where the cursor is, and the terminal's modes afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "pty_checks.hpp"
#include "pty_harness.hpp"
#include "support/leftover_states.hpp"
#include "test_texts.hpp"

namespace cs::pty {
namespace {

// Rows left on the terminal by earlier commands.
std::string leftover_rows(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += "leftover " + std::to_string(i);
    if (i < count) text += "\r\n";
  }
  return text;
}

Launch launch_at(int rows, int cols) {
  Launch launch;
  launch.rows = rows;
  launch.cols = cols;
  launch.screen_before = leftover_rows(rows);
  return launch;
}

// Types one coefficient line and waits for the next prompt or the end.
void enter_line(PtyRun& run, const std::string& keys) { run.type(keys + "\r"); }

TEST(TerminalRun, SpineIn80x25) {
  PtyRun run(launch_at(25, 80));
  ASSERT_TRUE(run.wait_until([&] { return run.row(3) == "Enter a:" && run.cursor_visible(); }))
      << run.screen_text();
  EXPECT_EQ(run.row(1), "Complete the square");
  EXPECT_EQ(run.row(2), "f(x)=ax\u00b2 + bx + c");
  for (int r = 4; r <= 25; ++r) EXPECT_EQ(run.row(r), "") << "row " << r << " was cleared";
  EXPECT_EQ(run.cursor(), (Cursor{3, 11}));
  EXPECT_TRUE(run.cursor_visible()) << "shown while a line is read";
  EXPECT_EQ(run.cell_colours(1, 1), (std::pair{7, 0})) << "light grey on black";
  EXPECT_EQ(run.cell_colours(20, 40), (std::pair{7, 0})) << "blanks too";
  const termios raw = run.modes();
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);

  enter_line(run, "1");
  ASSERT_TRUE(run.wait_for_row(4, "Enter b:")) << run.screen_text();
  EXPECT_EQ(run.row(3), "Enter a:  1");
  enter_line(run, "0");
  ASSERT_TRUE(run.wait_for_row(5, "Enter c:"));
  enter_line(run, "5");
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  EXPECT_EQ(run.row(5), "Enter c:  5");
  EXPECT_EQ(run.row(6), "");
  EXPECT_EQ(run.row(7), "Cannot complete the square - b=0");
  EXPECT_EQ(run.cursor(), (Cursor{8, 1}));
  EXPECT_TRUE(run.cursor_visible());
  EXPECT_TRUE(modes_as_before(run));
  EXPECT_EQ(run.cell_colours(7, 1), (std::pair{7, 0})) << "the transcript keeps its colours";
}

TEST(TerminalRun, WholeRunScrollsTheTextAreaOnly) {
  PtyRun run(launch_at(30, 100));
  ASSERT_TRUE(run.wait_for_text("Enter a:"));
  enter_line(run, "1");
  enter_line(run, "6");
  enter_line(run, "5");
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  // The transcript fills the text area and the last end_line scrolls it:
  // its first row went away, and rows 25 to 30 stay as cleared.
  EXPECT_EQ(run.row(1), "f(x)=ax\u00b2 + bx + c") << run.screen_text();
  EXPECT_EQ(run.row(22), "(x + 3)\u00b2 - 4");
  EXPECT_EQ(run.row(23), "DONE");
  EXPECT_EQ(run.row(24), "");
  for (int r = 25; r <= 30; ++r) EXPECT_EQ(run.row(r), "") << "row " << r;
  EXPECT_EQ(run.cursor(), (Cursor{24, 1}));
  EXPECT_TRUE(run.cursor_visible());
  EXPECT_TRUE(modes_as_before(run));
  EXPECT_EQ(run.output().find("\x1b[2J"), run.output().rfind("\x1b[2J")) << "cleared once";
  EXPECT_NE(run.output().find("\x1b[1;24r"), std::string::npos) << "scrolled, not repainted";
}

// An earlier program left the terminal in a state of its own: the
// program's take-over puts it right, and the whole run shows as on a fresh
// terminal.
using terminal_states::LeftoverState;

class LeftoverTerminal : public testing::TestWithParam<LeftoverState> {};

TEST_P(LeftoverTerminal, TheWholeRunShowsAsOnAFreshTerminal) {
  Launch launch = launch_at(30, 100);
  launch.screen_before += GetParam().bytes;
  PtyRun run(launch);
  ASSERT_TRUE(run.wait_for_text("Enter a:")) << run.screen_text();
  enter_line(run, "1");
  enter_line(run, "6");
  enter_line(run, "5");
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  EXPECT_EQ(run.row(1), "f(x)=ax\u00b2 + bx + c") << run.screen_text();
  EXPECT_EQ(run.row(13), "(x\u00b2 + 6x + 9 - 9) + 5") << run.screen_text();
  EXPECT_EQ(run.row(22), "(x + 3)\u00b2 - 4") << run.screen_text();
  EXPECT_EQ(run.row(23), "DONE") << run.screen_text();
  for (int r = 24; r <= 30; ++r) EXPECT_EQ(run.row(r), "") << "row " << r;
  EXPECT_EQ(run.cursor(), (Cursor{24, 1}));
  EXPECT_TRUE(modes_as_before(run));
}

INSTANTIATE_TEST_SUITE_P(Terminals, LeftoverTerminal, testing::ValuesIn(terminal_states::leftover_states),
                         terminal_states::leftover_state_name);

TEST(TerminalRun, PipedKeysWithTheTerminalAsScreen) {
  Launch launch = launch_at(25, 80);
  launch.stdin_bytes = "1\r\n0\n5";  // CR LF, LF, and the end of input as Enter
  launch.stdout_path = temp_path("stdout-piped");
  PtyRun run(launch);
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  EXPECT_EQ(run.row(3), "Enter a:  1") << run.screen_text();
  EXPECT_EQ(run.row(4), "Enter b:  0");
  EXPECT_EQ(run.row(5), "Enter c:  5");
  EXPECT_EQ(run.row(7), "Cannot complete the square - b=0");
  EXPECT_EQ(file_text(launch.stdout_path),
            "Complete the square\nf(x)=ax\u00b2 + bx + c\nEnter a:  1\nEnter b:  0\n"
            "Enter c:  5\n\nCannot complete the square - b=0\n");
  EXPECT_TRUE(modes_as_before(run));
  std::remove(launch.stdout_path.c_str());
}

TEST(TerminalRun, FortyColumnsOnANarrowTerminal) {
  PtyRun run(launch_at(24, 60));
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:"));
  run.type(std::string(50, 'x'));
  // Typed text wraps at column 40; columns 41 to 60 stay as cleared.
  EXPECT_TRUE(run.wait_until([&] {
    return run.row(4) == std::string(20, 'x') && run.cursor() == Cursor{4, 21};
  })) << run.screen_text();
  EXPECT_EQ(run.row(3), "Enter a:  " + std::string(30, 'x'));
  run.type("\r0\r5\r");
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  EXPECT_EQ(run.row(8), "Cannot complete the square - b=0") << run.screen_text();
  EXPECT_TRUE(modes_as_before(run));
}

struct RefusalCase {
  int rows, cols;
  std::optional<std::string> term;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.cols << "x" << c.rows << " TERM=" << c.term.value_or("(unset)");
}

class TerminalRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(TerminalRefusal, OneLineOnStderrAndTheScreenUntouched) {
  const RefusalCase& c = GetParam();
  Launch launch = launch_at(c.rows, c.cols);
  launch.env.emplace_back("TERM", c.term);
  launch.stderr_path = temp_path("stderr-refusal");
  PtyRun run(launch);
  EXPECT_TRUE(exited_with(run.wait_exit(), 1));
  const std::string message = file_text(launch.stderr_path);
  EXPECT_FALSE(message.empty());
  EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
  EXPECT_EQ(run.output(), "") << "nothing was sent to the terminal";
  EXPECT_EQ(run.row(1), "leftover 1");
  EXPECT_TRUE(modes_as_before(run));
  std::remove(launch.stderr_path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalRefusal,
                         testing::Values(RefusalCase{23, 80, "xterm"}, RefusalCase{25, 39, "xterm"},
                                         RefusalCase{10, 20, "xterm"},
                                         RefusalCase{25, 80, "dumb"}));

TEST(TerminalRun, UnsetTermIsAnAnsiTerminal) {
  Launch launch = launch_at(24, 40);
  launch.env.emplace_back("TERM", std::nullopt);
  PtyRun run(launch);
  EXPECT_TRUE(run.wait_for_row(3, "Enter a:")) << run.screen_text();
}

TEST(TerminalRun, HelpVersionAndUnknownArgumentLeaveTheScreenAlone) {
  for (const char* arg : {"--help", "--version", "--frobnicate"}) {
    Launch launch;
    launch.rows = 60;  // the help text whole, below the row it must leave alone
    launch.args = {arg};
    launch.screen_before = "leftover\r\n";
    PtyRun run(launch);
    const bool unknown = std::string(arg) == "--frobnicate";
    EXPECT_TRUE(exited_with(run.wait_exit(), unknown ? 2 : 0)) << arg;
    EXPECT_EQ(run.row(1), "leftover") << arg;
    EXPECT_EQ(run.output().find('\x1b'), std::string::npos) << arg << ": no control sequence";
    EXPECT_TRUE(run.screen_contains(arg == std::string("--version") ? "complete-square "
                                                                    : "Usage: complete-square"))
        << arg << "\n" << run.screen_text();
    EXPECT_TRUE(modes_as_before(run)) << arg;
  }
}

// Backspace (DEL and Ctrl-H), Esc, the Left arrow and keys without a
// character (a function key, Right arrow) typed into the program.
TEST(TerminalRun, CoefficientEntryWithEditingKeys) {
  PtyRun run(launch_at(25, 80));
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:"));
  run.type("12\x7f");
  EXPECT_TRUE(run.wait_until([&] {
    return run.row(3) == "Enter a:  1" && run.cursor() == Cursor{3, 12};
  })) << run.screen_text();
  run.type("5\x08" "3\r");
  ASSERT_TRUE(run.wait_for_row(4, "Enter b:")) << run.screen_text();
  EXPECT_EQ(run.row(3), "Enter a:  13");

  run.type("75");
  ASSERT_TRUE(run.wait_for_row(4, "Enter b:  75"));
  run.type("\x1b");  // Esc alone: after the delay it erases the whole line
  ASSERT_TRUE(run.wait_for_row(4, "Enter b:"));
  run.type("0\r");
  ASSERT_TRUE(run.wait_for_row(5, "Enter c:")) << run.screen_text();
  EXPECT_EQ(run.row(4), "Enter b:  0");

  run.type("9\x1b[D" "8\x1bOP" "4\x1b[C" "6");
  // The function key and the Right arrow each store a byte 0: an empty cell.
  EXPECT_TRUE(run.wait_until([&] {
    return run.row(5) == "Enter c:  8 4 6" && run.cursor() == Cursor{5, 16};
  })) << run.screen_text();
  run.type("\r");
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  EXPECT_EQ(run.row(7), "Cannot complete the square - b=0") << run.screen_text();
  EXPECT_TRUE(modes_as_before(run));
}

TEST(TerminalRun, ControlKeysAreTypedAsGlyphs) {
  PtyRun run(launch_at(25, 80));
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:"));
  // Ctrl-C, Ctrl-Z, Ctrl-\, Ctrl-S, Ctrl-Q reach the program as bytes; é
  // typed in UTF-8 is its code page 437 byte.
  run.type("\x03\x1a\x1c\x13\x11\xc3\xa9");
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:  \u2665\u2192\u221f\u203c\u25c4\u00e9"))
      << run.screen_text();
  run.type("\r0\r0\r");
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  EXPECT_TRUE(modes_as_before(run));
}

// Without a controlling terminal the transcript goes to standard output.
TEST(HeadlessRun, PipedKeysPrintTheWholeTranscript) {
  int in[2], out[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setsid();
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
    ::execl(CS_PROGRAM_PATH, CS_PROGRAM_PATH, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ASSERT_EQ(::write(in[1], "1\n0\n5\n", 6), 6);
  ::close(in[1]);
  std::string transcript;
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) transcript.append(buf, n);
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(exited_with(status, 0));
  EXPECT_EQ(transcript,
            "Complete the square\nf(x)=ax\u00b2 + bx + c\nEnter a:  1\nEnter b:  0\n"
            "Enter c:  5\n\nCannot complete the square - b=0\n");
}

}  // namespace
}  // namespace cs::pty
