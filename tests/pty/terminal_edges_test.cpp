// The terminal at its edges: signals racing the program's own steps, keys
// typed before the program took the terminal, keys from a pipe with the
// terminal's signal keys, and set-up failures. Races run enough times to
// catch a fault in one run of a hundred.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "job_shell.hpp"
#include "pty_checks.hpp"
#include "pty_harness.hpp"
#include "test_texts.hpp"

namespace cs::pty {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CS_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define CS_UNDER_SANITIZER 1
#endif
#endif

// Enough to see a fault of one run in a hundred with a chance of 99%
// (whole runs), and of one pair in two hundred (stop and continue pairs,
// which are cheap).
constexpr int race_runs = 460;
constexpr int race_pairs = 1000;

const std::vector<std::pair<int, rlim_t>> no_core_dumps{{RLIMIT_CORE, 0}};

void spin_for(std::chrono::microseconds time) {
  const auto until = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < until) {
  }
}

// SIGCONT has nothing to re-apply once the program has handed the
// terminal back: a storm of them during a whole run and its end leaves
// the modes exactly as found. The runs are spread over shards, so ctest
// runs them side by side; every shard runs in every suite.
constexpr int storm_shards = 10;
static_assert(race_runs % storm_shards == 0);

class ContinueStorm : public testing::TestWithParam<int> {};

TEST_P(ContinueStorm, DuringTheEndLeavesTheModesAsFound) {
  for (int j = 0; j < race_runs / storm_shards; ++j) {
    const int i = GetParam() * (race_runs / storm_shards) + j;
    Launch launch;
    launch.stdin_bytes = "1\n6\n5\n";
#ifdef CS_UNDER_SANITIZER
    // The leak check at exit stops the process's threads by tracing them,
    // which a storm of SIGCONT keeps from ever settling.
    launch.env = {{"ASAN_OPTIONS", "detect_leaks=0"}};
#endif
    PtyRun run(launch);
    // The keys must come through the storm: a run that has not ended after
    // ten seconds of it fails rather than holding the suite.
    const auto storm_end = std::chrono::steady_clock::now() + 10s;
    std::optional<int> status;
    do {
      for (int k = 0; k < 20; ++k) run.send_signal(SIGCONT);
    } while (!(status = run.wait_exit(1ms)) && std::chrono::steady_clock::now() < storm_end);
    ASSERT_TRUE(status) << "run " << i << " did not end under the storm";
    ASSERT_TRUE(exited_with(status, 0)) << "run " << i;
    ASSERT_TRUE(modes_as_before(run)) << "run " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, ContinueStorm, testing::Range(0, storm_shards));

// Waiting in a write, where the system tells which call a process is in.
bool waits_in_write(pid_t pid) {
  if (process_state_of(pid) != 'S') return false;
  const std::string call = proc_text(pid, "syscall");
  return call.empty() || std::strtol(call.c_str(), nullptr, 10) == SYS_write;
}

// What a piped run writes to standard output when nothing holds it up.
std::string piped_run_transcript(const std::string& typed) {
  Launch launch;
  launch.stdin_bytes = typed;
  launch.stdout_path = temp_path("piped-run-out");
  PtyRun run(launch);
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  std::string text = file_text(launch.stdout_path);
  std::remove(launch.stdout_path.c_str());
  return text;
}

// The transcript's write held up by a full pipe that nobody reads yet: a
// stop request stops the process there, with the terminal as found, as it
// does everywhere else in the run; continued and read, the run ends with
// its whole transcript. In half the runs the request comes once the
// program waits in that write; in the others 0 to 2 ms after the last
// screen, so that it also lands while the terminal is handed back.
constexpr int blocked_write_shards = 10;
static_assert(race_runs % blocked_write_shards == 0);

class StopInTheBlockedFinalWrite : public testing::TestWithParam<int> {};

TEST_P(StopInTheBlockedFinalWrite, StopsTheProcessAndTheRunEndsWithItsTranscript) {
  const std::string typed = "1\n6\n5\n";
  static const std::string transcript = piped_run_transcript(typed);
  ASSERT_TRUE(transcript.ends_with("DONE\n")) << transcript;
  std::mt19937 random(static_cast<unsigned>(GetParam()));
  std::uniform_int_distribution<int> gap_us(0, 2000);
  for (int j = 0; j < race_runs / blocked_write_shards; ++j) {
    const int i = GetParam() * (race_runs / blocked_write_shards) + j;
    Launch launch;
    launch.group = Group::foreground_job;
    launch.stdin_bytes = typed;
    launch.stdout_pipe_full = true;
    PtyRun run(launch);
    ASSERT_TRUE(run.wait_for_text("DONE")) << "run " << i << "\n" << run.screen_text();
    if (j % 2 == 0) {
      ASSERT_TRUE(run.wait_until([&] { return waits_in_write(run.pid()); }))
          << "run " << i << ": state " << run.process_state();
    } else {
      spin_for(std::chrono::microseconds(gap_us(random)));
    }
    run.send_signal(SIGTSTP);
    ASSERT_TRUE(run.wait_stopped()) << "run " << i << ": state " << run.process_state() << " in "
                                    << proc_text(run.pid(), "wchan");
    ASSERT_TRUE(modes_as_before(run)) << "run " << i << ", while stopped";
    run.send_signal(SIGCONT);
    const std::string out = run.read_stdout();
    ASSERT_TRUE(exited_with(run.wait_exit(), 0)) << "run " << i;
    const std::size_t filler = out.find_first_not_of(PtyRun::stdout_filler);
    ASSERT_NE(filler, std::string::npos) << "run " << i;
    EXPECT_GE(filler, 4096u) << "run " << i << ": the pipe was full";
    ASSERT_EQ(out.substr(filler), transcript) << "run " << i;
    ASSERT_TRUE(modes_as_before(run)) << "run " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, StopInTheBlockedFinalWrite,
                         testing::Range(0, blocked_write_shards));

// Waiting in poll, as in the key wait; true where the system does not tell
// what a process waits in.
bool waits_in_poll(pid_t pid) {
  const std::string channel = proc_text(pid, "wchan");
  return channel.empty() || channel == "0" || channel.find("poll") != std::string::npos;
}

// Stop requests and continues 0 to 2 ms apart, on a job that can stop:
// after each pair the program has repainted and waits for a key in raw
// mode. (No key is typed meanwhile: while the program is stopped the
// terminal is cooked, and a typed key would be the cooked terminal's.)
TEST(SignalRaces, StopAndContinuePairsNeverLeaveTheProgramStopped) {
  Launch launch;
  launch.group = Group::foreground_job;
  PtyRun run(launch);
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:")) << run.screen_text();
  run.type("7");
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:  7")) << run.screen_text();
  std::mt19937 random(13);
  std::uniform_int_distribution<int> gap_us(0, 2000);
  for (int i = 0; i < race_pairs; ++i) {
    const std::size_t from = run.output().size();
    run.send_signal(SIGTSTP);
    spin_for(std::chrono::microseconds(gap_us(random)));
    run.send_signal(SIGCONT);
    ASSERT_TRUE(run.wait_until([&] {
      return run.output().find(program_pen, from) != std::string::npos &&
             run.process_state() == 'S' && (run.modes().c_lflag & (ICANON | ECHO)) == 0 &&
             waits_in_poll(run.pid()) &&
             run.row(3) == "Enter a:  7" && run.cursor() == Cursor{3, 12} && run.cursor_visible();
    })) << "pair " << i << ": state " << run.process_state() << " in "
        << proc_text(run.pid(), "wchan") << "\n"
        << run.screen_text();
  }
  run.type("\r0\r5\r");
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  EXPECT_EQ(run.row(7), "Cannot complete the square - b=0") << run.screen_text();
  EXPECT_TRUE(modes_as_before(run));
}

// In an orphaned process group the kernel refuses a stop by SIGTSTP's
// default action, since nobody could continue the process: the run goes
// on in raw mode.
TEST(SignalRaces, StopRequestInAnOrphanedGroupIsRefused) {
  PtyRun run(Launch{});
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:")) << run.screen_text();
  for (int i = 0; i < 3; ++i) {
    run.send_signal(SIGTSTP);
    run.type(i % 2 == 0 ? "4" : "\x7f");
    ASSERT_TRUE(run.wait_until([&] {
      return run.row(3) == (i % 2 == 0 ? "Enter a:  4" : "Enter a:") &&
             (run.modes().c_lflag & ICANON) == 0;
    })) << "state " << run.process_state() << "\n" << run.screen_text();
  }
  run.type("1\r6\r5\r");
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  EXPECT_TRUE(modes_as_before(run));
}

// Every signal whose default action ends the process: the terminal back
// as found, the cursor shown where the console's was, then the end by that
// very signal.
class EveryEndingSignal : public testing::TestWithParam<int> {};

TEST_P(EveryEndingSignal, GivesTheTerminalBackAndEndsByIt) {
  const int sig = GetParam();
  Launch launch;
  launch.limits = no_core_dumps;
  PtyRun run(launch);
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:")) << run.screen_text();
  run.type("12");
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:  12"));
  run.send_signal(sig);
  EXPECT_TRUE(ended_by(run.wait_exit(), sig));
  EXPECT_TRUE(modes_as_before(run));
  EXPECT_TRUE(run.cursor_visible());
  EXPECT_EQ(run.cursor(), (Cursor{3, 13}));
}

INSTANTIATE_TEST_SUITE_P(Signals, EveryEndingSignal,
                         testing::Values(SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ,
                                         SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGABRT, SIGSEGV,
                                         SIGBUS, SIGTRAP, SIGSYS, SIGFPE, SIGILL, SIGRTMIN,
                                         SIGRTMAX),
                         [](const testing::TestParamInfo<int>& info) {
                           const char* name = sigabbrev_np(info.param);
                           return name != nullptr ? std::string(name)
                                                  : "RT" + std::to_string(info.param);
                         });

// Started with SIGHUP, SIGINT, SIGQUIT and SIGTERM ignored (as by nohup or
// a shell's background job without job control): they stay ignored.
TEST(IgnoredAtStart, SignalsStayIgnored) {
  Launch launch;
  launch.ignored_signals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
  PtyRun run(launch);
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:")) << run.screen_text();
  for (int sig : launch.ignored_signals) run.send_signal(sig);
  run.type("1\r");
  ASSERT_TRUE(run.wait_for_row(4, "Enter b:")) << "still running\n" << run.screen_text();
  run.type("6\r5\r");
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  EXPECT_TRUE(modes_as_before(run));
}

// Typed before the program took the terminal: the cooked terminal has
// turned each Enter into LF by then. They still end the lines.
TEST(TypedAhead, EnterTypedDuringStartUpEndsTheLine) {
  Launch launch;
  launch.typed_before = "1\r0\r5\r";
  PtyRun run(launch);
  EXPECT_TRUE(exited_with(run.wait_exit(), 0)) << run.screen_text();
  EXPECT_EQ(run.row(3), "Enter a:  1");
  EXPECT_EQ(run.row(4), "Enter b:  0");
  EXPECT_EQ(run.row(5), "Enter c:  5");
  EXPECT_EQ(run.row(7), "Cannot complete the square - b=0") << run.screen_text();
  EXPECT_TRUE(modes_as_before(run));
}

TEST(TypedAhead, AHalfTypedLineGoesOnAfterStartUp) {
  Launch launch;
  launch.typed_before = "2\r4";
  PtyRun run(launch);
  ASSERT_TRUE(run.wait_for_row(4, "Enter b:  4")) << run.screen_text();
  run.type("\x7f" "0\r5\r");
  EXPECT_TRUE(exited_with(run.wait_exit(), 0)) << run.screen_text();
  EXPECT_EQ(run.row(3), "Enter a:  2");
  EXPECT_EQ(run.row(4), "Enter b:  0");
}

// Keys from a pipe that stays open: the terminal's interrupt and quit keys
// end the run by their signals, with the terminal given back.
TEST(PipedKeys, TerminalInterruptAndQuitKeysEndTheRun) {
  for (const auto& [key, sig] : {std::pair{"\x03", SIGINT}, std::pair{"\x1c", SIGQUIT}}) {
    Launch launch;
    launch.stdin_bytes = "";
    launch.stdin_stays_open = true;
    launch.limits = no_core_dumps;
    PtyRun run(launch);
    ASSERT_TRUE(run.wait_for_row(3, "Enter a:")) << run.screen_text();
    run.type(key);
    EXPECT_TRUE(ended_by(run.wait_exit(), sig)) << "signal " << sig;
    EXPECT_TRUE(modes_as_before(run)) << "signal " << sig;
    EXPECT_TRUE(run.cursor_visible());
  }
}

TEST(PipedKeys, TerminalSuspendKeyStopsTheRunAndItGoesOn) {
  Launch launch;
  launch.group = Group::foreground_job;
  launch.stdin_bytes.emplace();  // an empty pipe, kept open below
  launch.stdin_stays_open = true;
  PtyRun run(launch);
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:")) << run.screen_text();
  run.type("\x1a");
  ASSERT_TRUE(run.wait_stopped()) << run.screen_text();
  EXPECT_TRUE(modes_as_before(run)) << "handed back while stopped";
  EXPECT_TRUE(run.cursor_visible());
  run.send_signal(SIGCONT);
  ASSERT_TRUE(run.wait_until([&] { return (run.modes().c_lflag & ECHO) == 0; }))
      << "taken again";
  run.feed_stdin("1\n6\n5\n");
  run.close_stdin();
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  EXPECT_TRUE(run.screen_contains("DONE")) << run.screen_text();
  EXPECT_TRUE(modes_as_before(run));
}

// Set-up failures: one line on standard error, status 1, nothing drawn,
// the modes untouched.
::testing::AssertionResult set_up_failure(PtyRun& run, const std::string& stderr_path,
                                          const std::string& expected_start) {
  const std::optional<int> status = run.wait_exit();
  if (auto r = exited_with(status, 1); !r) return r;
  if (run.output().find(program_pen) != std::string::npos) {
    return ::testing::AssertionFailure() << "drew on the terminal";
  }
  if (auto r = modes_as_before(run); !r) return r;
  const std::string err = file_text(stderr_path);
  if (err.rfind(expected_start, 0) != 0 || err.find('\n') != err.size() - 1) {
    return ::testing::AssertionFailure() << "standard error: '" << err << "'";
  }
  return ::testing::AssertionSuccess();
}

TEST(SetUpFailure, TooFewDescriptorsIsNotAMissingTerminal) {
  // Four descriptors: the terminal opens, its signal descriptor cannot.
  Launch launch;
  launch.limits = {{RLIMIT_NOFILE, 4}};
  launch.stderr_path = temp_path("nofile-err-");
  PtyRun run(launch);
  EXPECT_TRUE(set_up_failure(run, launch.stderr_path, "complete-square: cannot watch"));
}

TEST(SetUpFailure, FiveDescriptorsAreEnoughForTheTerminal) {
#ifdef CS_UNDER_SANITIZER
  GTEST_SKIP() << "a sanitizer's runtime takes descriptors of its own";
#endif
  Launch launch;
  launch.limits = {{RLIMIT_NOFILE, 5}};
  PtyRun run(launch);
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:")) << "on the terminal\n" << run.screen_text();
  run.type("1\r6\r5\r");
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  EXPECT_TRUE(modes_as_before(run));
}

std::string descriptor_target(pid_t pid, int fd) {
  const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
  char target[256];
  const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

// Standard error closed at start: it is held on /dev/null, so neither the
// terminal nor the signal descriptor takes number 2, and a line meant for
// standard error never reaches the terminal.
TEST(StandardDescriptors, ClosedStandardErrorIsHeldAndTheTerminalStaysOffIt) {
  Launch launch;
  launch.stderr_closed = true;
  PtyRun run(launch);
  ASSERT_TRUE(run.wait_for_row(3, "Enter a:")) << run.screen_text();
  EXPECT_EQ(descriptor_target(run.pid(), 2), "/dev/null");
  bool terminal_opened = false;
  for (int fd = 3; fd < 8; ++fd) terminal_opened |= descriptor_target(run.pid(), fd) == "/dev/tty";
  EXPECT_TRUE(terminal_opened) << "the terminal above the standard descriptors";
  run.type("1\r6\r5\r");
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
  EXPECT_TRUE(modes_as_before(run));
}

TEST(StandardDescriptors, AnErrorLineForAClosedStandardErrorGoesNowhere) {
  Launch launch;
  launch.stderr_closed = true;
  launch.cols = 30;  // refused: one line on standard error
  PtyRun run(launch);
  EXPECT_TRUE(exited_with(run.wait_exit(), 1));
  run.pump(20ms);
  EXPECT_EQ(run.output(), "") << "nothing on the terminal";
}

// Standard input closed at start reads as input that has ended: every
// line is empty, and the run ends with the refusal of b = 0 without a key.
TEST(StandardDescriptors, ClosedStandardInputIsInputThatHasEnded) {
  Launch launch;
  launch.stdin_closed = true;
  launch.stderr_closed = true;
  PtyRun run(launch);
  EXPECT_TRUE(exited_with(run.wait_exit(), 0)) << run.screen_text();
  EXPECT_TRUE(run.screen_contains("Cannot complete the square - b=0")) << run.screen_text();
  EXPECT_TRUE(modes_as_before(run));
}

// A program that goes away before taking its piped keys (one that cannot
// be loaded, under a tight memory limit) leaves the harness writing into a
// pipe without a reader: the write fails, and the tests go on.
TEST(Harness, APipedProgramThatGoesFirstDoesNotEndTheTests) {
  Launch launch;
  launch.program = "/bin/true";
  launch.stdin_bytes = std::string(1 << 20, '7');  // more than a pipe holds
  PtyRun run(launch);
  EXPECT_TRUE(exited_with(run.wait_exit(), 0));
}

// Address-space limits around the least the program needs: every run
// either cannot be loaded at all, ends at once with one line about memory
// and status 1 before drawing, or runs; the terminal is always as found.
// Just above the limits at which the C library cannot be mapped, the
// dynamic loader itself can die of a segmentation fault (it does not check
// the allocation of the thread-local storage it sets up before any of the
// program runs): a death by SIGSEGV with nothing written counts as not
// loaded, but only below every limit at which the program said it was out
// of memory, so that a crash of the program's own start is still caught.
TEST(SetUpFailure, OutOfMemoryAtStartIsOneLine) {
#ifdef CS_UNDER_SANITIZER
  GTEST_SKIP() << "a sanitizer's own reservations need far more address space";
#else
  const std::string err_path = temp_path("oom-err-");
  enum class Outcome { not_loaded, out_of_memory, ran, other };
  rlim_t lowest_out_of_memory = 0, highest_not_loaded = 0;
  std::string last_detail;
  auto run_with = [&](rlim_t kib) {
    Launch launch;
    launch.limits = {{RLIMIT_AS, kib * 1024}, {RLIMIT_CORE, 0}};
    launch.stdin_bytes = "1\n6\n5\n";
    launch.stderr_path = err_path;
    PtyRun run(launch);
    const std::optional<int> status = run.wait_exit();
    const std::string err = file_text(err_path);
    const bool drew = run.output().find(program_pen) != std::string::npos;
    last_detail = std::to_string(kib) + " KiB: status " +
                  (status ? std::to_string(*status) : "none") + ", stderr '" + err + "'";
    if (!modes_as_before(run) || !status) return Outcome::other;
    const bool loader_died = WIFSIGNALED(*status) && WTERMSIG(*status) == SIGSEGV && !drew && err.empty();
    if (!WIFEXITED(*status) && !loader_died) return Outcome::other;
    if (loader_died || (WEXITSTATUS(*status) == 127 && !drew)) {
      highest_not_loaded = std::max(highest_not_loaded, kib);
      return Outcome::not_loaded;
    }
    if (WEXITSTATUS(*status) == 1 && !drew && err == "complete-square: out of memory\n") {
      if (lowest_out_of_memory == 0 || kib < lowest_out_of_memory) lowest_out_of_memory = kib;
      return Outcome::out_of_memory;
    }
    if (WEXITSTATUS(*status) == 0 && run.screen_contains("DONE")) return Outcome::ran;
    // Memory running out later, once drawing has begun, is the run-time
    // error report on the screen.
    if (WEXITSTATUS(*status) == 1 && drew && err.empty()) return Outcome::ran;
    return Outcome::other;
  };
  // The least limit at which the program runs, to 4 KiB.
  rlim_t low = 1024, high = 256 * 1024;
  ASSERT_EQ(run_with(high), Outcome::ran) << last_detail;
  while (high - low > 4) {
    const rlim_t middle = (low + high) / 2;
    const Outcome outcome = run_with(middle);
    ASSERT_NE(outcome, Outcome::other) << last_detail;
    (outcome == Outcome::ran ? high : low) = middle;
  }
  int out_of_memory = 0;
  for (rlim_t kib = high > 192 ? high - 192 : 4; kib <= high; kib += 8) {
    const Outcome outcome = run_with(kib);
    ASSERT_NE(outcome, Outcome::other) << last_detail;
    if (outcome == Outcome::out_of_memory) ++out_of_memory;
  }
  EXPECT_GT(out_of_memory, 0) << "some limit in the range runs out of memory at start";
  EXPECT_LT(highest_not_loaded, lowest_out_of_memory)
      << "not loaded at " << highest_not_loaded << " KiB, above a start out of memory at "
      << lowest_out_of_memory << " KiB";
#endif
}

}  // namespace
}  // namespace cs::pty
