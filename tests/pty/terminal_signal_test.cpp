// Signals and a vanishing terminal while the program runs on a
// pseudo-terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <string>

#include "pty_checks.hpp"
#include "pty_harness.hpp"

namespace cs::pty {
namespace {

Launch standard_terminal() {
  Launch launch;
  launch.screen_before = "leftover\r\n";
  return launch;
}

const char* const prompts[] = {"Enter a:", "Enter b:", "Enter c:"};

// Starts the program and types lines until the prompt `index` waits.
void reach_prompt(PtyRun& run, int index) {
  ASSERT_TRUE(run.wait_for_row(3, prompts[0])) << run.screen_text();
  for (int i = 1; i <= index; ++i) {
    run.type("1\r");
    ASSERT_TRUE(run.wait_for_row(3 + i, prompts[i])) << run.screen_text();
  }
}

struct SignalAtPrompt {
  int sig;
  int prompt;
};

void PrintTo(const SignalAtPrompt& c, std::ostream* os) {
  *os << "signal " << c.sig << " at prompt " << "abc"[c.prompt];
}

class EndingSignal : public testing::TestWithParam<SignalAtPrompt> {};

TEST_P(EndingSignal, AtAPromptRestoresTheTerminalAndEndsBySignal) {
  const auto [sig, prompt] = GetParam();
  PtyRun run(standard_terminal());
  reach_prompt(run, prompt);
  ASSERT_FALSE(run.modes().c_lflag & ECHO);
  run.send_signal(sig);
  EXPECT_TRUE(ended_by(run.wait_exit(), sig));
  EXPECT_TRUE(modes_as_before(run));
  EXPECT_TRUE(run.cursor_visible());
  EXPECT_EQ(run.cursor(), (Cursor{3 + prompt, 11})) << "left where the console's cursor was";
  EXPECT_EQ(run.row(3 + prompt), prompts[prompt]) << "the screen keeps its contents";
}

std::string signal_case_name(const testing::TestParamInfo<SignalAtPrompt>& info) {
  const char* name = info.param.sig == SIGINT    ? "INT"
                     : info.param.sig == SIGTERM ? "TERM"
                     : info.param.sig == SIGHUP  ? "HUP"
                                                 : "QUIT";
  return std::string(name) + "_at_prompt_" + "abc"[info.param.prompt];
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndingSignal,
    testing::Values(SignalAtPrompt{SIGINT, 0}, SignalAtPrompt{SIGINT, 1}, SignalAtPrompt{SIGINT, 2},
                    SignalAtPrompt{SIGTERM, 0}, SignalAtPrompt{SIGTERM, 1},
                    SignalAtPrompt{SIGTERM, 2}, SignalAtPrompt{SIGHUP, 0},
                    SignalAtPrompt{SIGHUP, 1}, SignalAtPrompt{SIGHUP, 2},
                    SignalAtPrompt{SIGQUIT, 0}, SignalAtPrompt{SIGQUIT, 1},
                    SignalAtPrompt{SIGQUIT, 2}),
    signal_case_name);

// A signal at some moment during start-up or output: whenever it lands, the
// terminal comes back as it was and the cursor is visible.
TEST(EndingSignalDuringOutput, RestoresWheneverItLands) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    for (int delay_us : {0, 500, 2000, 5000}) {
      PtyRun run(standard_terminal());
      if (delay_us == 5000) {
        ASSERT_TRUE(run.wait_for_text("Enter a:"));
        run.type("1\r6\r5\r");  // the derivation is written while the signal comes
      } else {
        ::usleep(static_cast<useconds_t>(delay_us));
      }
      run.send_signal(sig);
      const std::optional<int> status = run.wait_exit();
      ASSERT_TRUE(status);
      EXPECT_TRUE(WIFSIGNALED(*status) ? WTERMSIG(*status) == sig : WEXITSTATUS(*status) == 0)
          << "signal " << sig << " after " << delay_us << " us: status " << *status;
      EXPECT_TRUE(modes_as_before(run)) << "signal " << sig << " after " << delay_us << " us";
      EXPECT_TRUE(run.cursor_visible()) << "signal " << sig << " after " << delay_us << " us";
    }
  }
}

TEST(StopAndContinue, TerminalIsHandedBackWhileStoppedAndRetakenAfter) {
  Launch launch = standard_terminal();
  launch.group = Group::foreground_job;
  PtyRun run(launch);
  reach_prompt(run, 1);
  run.send_signal(SIGTSTP);
  ASSERT_TRUE(run.wait_stopped()) << "stopped";
  run.pump(50ms);
  EXPECT_TRUE(modes_as_before(run)) << "modes restored while stopped";
  EXPECT_TRUE(run.cursor_visible());
  // The shell writes meanwhile, and something clears the screen.
  run.write_to_terminal("[1]+  Stopped\r\n$ ");
  run.scribble("\x1b[H\x1b[2Jsomething else");

  run.send_signal(SIGCONT);
  // The repaint may arrive in several reads: wait for its end, the cursor.
  ASSERT_TRUE(run.wait_until([&] {
    return run.row(4) == "Enter b:" && run.cursor() == Cursor{4, 11} && run.cursor_visible();
  })) << "repainted\n" << run.screen_text();
  EXPECT_EQ(run.row(1), "Complete the square");
  EXPECT_EQ(run.row(3), "Enter a:  1");
  EXPECT_EQ(run.cursor(), (Cursor{4, 11}));
  EXPECT_TRUE(run.cursor_visible());
  EXPECT_FALSE(run.modes().c_lflag & (ICANON | ECHO)) << "raw mode again";

  run.type("6\r5\r");
  const std::optional<int> status = run.wait_exit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  EXPECT_TRUE(run.screen_contains("DONE")) << run.screen_text();
  EXPECT_TRUE(modes_as_before(run));
}

TEST(WindowChange, RepaintsOnALargerAndASmallerTerminal) {
  PtyRun run(standard_terminal());
  reach_prompt(run, 0);
  run.type("42");
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:  42"));

  // Something draws over the screen, then the size changes: the repaint
  // that follows must put it all back. (Drawn before the resize, so the
  // repaint cannot come first.)
  run.scribble("\x1b[H\x1b[2Jgarbage");
  run.resize(30, 100);
  ASSERT_TRUE(run.wait_until([&] {
    return run.row(1) == "Complete the square" && run.cursor() == Cursor{3, 13} &&
           run.cursor_visible();
  })) << run.screen_text();
  EXPECT_EQ(run.row(2), "f(x)=ax\u00b2 + bx + c");
  EXPECT_EQ(run.row(3), "Enter a:  42");
  EXPECT_EQ(run.cursor(), (Cursor{3, 13}));
  EXPECT_TRUE(run.cursor_visible());

  run.scribble("\x1b[H\x1b[2Jgarbage");
  run.resize(24, 60);
  ASSERT_TRUE(run.wait_until([&] {
    return run.row(1) == "Complete the square" && run.cursor() == Cursor{3, 13} &&
           run.cursor_visible();
  })) << run.screen_text();
  EXPECT_EQ(run.row(3), "Enter a:  42");

  run.type("\r6\r5\r");
  const std::optional<int> status = run.wait_exit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  EXPECT_TRUE(run.screen_contains("DONE")) << run.screen_text();
  EXPECT_TRUE(modes_as_before(run));
}

double cpu_seconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A program that notices the hang-up ends at once; one that does not waits
// for a key that never comes. The bound only tells the two apart, far
// beyond any slowness of a loaded machine (and within ctest's own); the
// processor time shows that the end was not a busy loop.
constexpr Millis ends_by_itself = 60s;

TEST(TerminalGone, WhileWaitingForAKey) {
  PtyRun run(standard_terminal());
  reach_prompt(run, 1);
  run.close_master();
  EXPECT_TRUE(run.wait_exit(ends_by_itself)) << "ended by itself";
  EXPECT_LT(cpu_seconds(run.usage()), 0.1);
}

TEST(TerminalGone, WhileWriting) {
  PtyRun run(standard_terminal());
  ASSERT_TRUE(run.wait_for_text("Enter a:"));
  // A long paste keeps the program echoing; nobody reads the terminal any
  // more, then it goes away.
  run.type(std::string(200, '7'));
  run.close_master();
  EXPECT_TRUE(run.wait_exit(ends_by_itself)) << "ended by itself";
  EXPECT_LT(cpu_seconds(run.usage()), 0.1);
}

TEST(TerminalGone, DuringStartUp) {
  PtyRun run(standard_terminal());
  run.close_master();
  EXPECT_TRUE(run.wait_exit(ends_by_itself)) << "ended by itself";
  EXPECT_LT(cpu_seconds(run.usage()), 0.1);
}

}  // namespace
}  // namespace cs::pty
