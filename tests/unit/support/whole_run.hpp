// Whole runs of the tutor in-process, for tests.
//
// A run goes through the program's own wiring (`Session`, app/session.hpp)
// on a headless display, but its keys come from a script. After the script
// the keyboard answers as one whose bytes have ended (Enter, forever), so
// every run finishes.
//
//   #include "unit/support/whole_run.hpp"
//   namespace cs {  // the key names live in cs
//   using testing::run_typed;  using testing::run_keys;  using testing::WholeRun;
//
//   const WholeRun run = run_typed("1\n6\n5\n");          // '\n' is Enter
//   EXPECT_EQ(run.rows[2], "Enter a:  1");
//   EXPECT_EQ(run.rows.back(), "DONE");
//
//   const WholeRun entry = run_entry_typed("3/4\n1\n1\n");  // stops after entry
//   EXPECT_EQ(entry.values.a, 0.75);
//
//   const WholeRun narrow = run_keys({'1', key_backspace, '2', key_enter}, 40);
//   EXPECT_EQ(narrow.lines[0], "2");                      // lines as finished
//
//   const WholeRun exact = run_typed("3\n-5\n2\n", 80, {.exact_view = true});
//   EXPECT_EQ(exact.rows.back(), "Roots: x = 2/3 and x = 1");
//
// `rows` are the transcript rows in UTF-8 (rows that scrolled off the top
// first), each without trailing blanks; `screen` is the final screen model
// with its cells and cursor, for what the transcript cannot show (byte 0
// cells, the cursor, row 25).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/byte_keyboard.hpp"
#include "console/display.hpp"
#include "console/keyboard.hpp"
#include "console/line_editor.hpp"
#include "runtime/error_numbers.hpp"
#include "runtime/program_end.hpp"
#include "lessons/run_record.hpp"
#include "lessons/try_flow.hpp"
#include "tutor/tutor.hpp"

namespace cs::testing {

// Plays a list of key codes in order, then answers Enter forever.
class ScriptedKeyboard final : public Keyboard {
 public:
  explicit ScriptedKeyboard(std::vector<KeyCode> keys) : keys_(std::move(keys)) {}

  KeyCode next_key() override;
  bool ran_out() const override { return ran_out_; }

  // When an editor is watched, the line it holds is recorded each time an
  // Enter (any key of character code 13) is handed out: that is the line
  // as Enter finishes it.
  void watch(const LineEditor& editor) { editor_ = &editor; }
  // Called before each key is handed out, when every earlier key has been
  // acted on in full.
  void before_each_key(std::function<void()> check) { check_ = std::move(check); }

  const std::vector<Text>& finished_lines() const { return lines_; }
  // Keys of the script handed out so far (the Enters after it not counted).
  std::size_t keys_played() const { return next_; }

 private:
  std::vector<KeyCode> keys_;
  std::size_t next_ = 0;
  bool ran_out_ = false;
  const LineEditor* editor_ = nullptr;
  std::function<void()> check_;
  std::vector<Text> lines_;
};

// The key codes of typed text, as a pipe gives them (console/byte_keyboard.hpp):
// LF, CR and CR LF are Enter, every other byte its own code.
std::vector<KeyCode> keys_of(std::string_view typed);

struct WholeRun {
  std::vector<std::string> rows;  // transcript rows, UTF-8
  std::string transcript;         // the same rows, each ended by '\n'
  ScreenModel screen;             // the final screen model
  TutorValues values;             // the tutor values at the end
  ErrorNumber pending_error = error_none;
  int exit_status = -1;
  std::vector<Text> lines;        // every input line as Enter finished it
  std::size_t keys_played = 0;    // keys of the script that were used
  RunOutcome outcome = RunOutcome::unfinished;
  std::string json;               // the run's --json result
  TryOutcome tried;               // try runs: what the flow recorded
  RunRecord record;               // what the session's run returned
};

WholeRun run_keys(const std::vector<KeyCode>& keys, int width = 80, TutorOptions options = {});
WholeRun run_typed(std::string_view typed, int width = 80, TutorOptions options = {});

// The try flow (--try): the coefficients, then the learner's answers.
WholeRun run_try_keys(const std::vector<KeyCode>& keys, int width = 80);
WholeRun run_try_typed(std::string_view typed, int width = 80);

// Coefficient entry alone, on a cleared screen after `start_program`: the
// values are a, b and c as entry leaves them (the derivation changes b and
// c), and `rows` are the three entry lines from row 1 on. `exit_status` is
// 0 when entry returned.
WholeRun run_entry_keys(const std::vector<KeyCode>& keys, int width = 80);
WholeRun run_entry_typed(std::string_view typed, int width = 80);

}  // namespace cs::testing
