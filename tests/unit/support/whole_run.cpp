/*
 * Plays a list of keys through a `Session` on a headless display and gathers what the run leaves
 * behind into one `WholeRun`. Text is first turned into key codes by `keys_of`, and every run,
 * whole, try or entry only, goes through `play`. There the keyboard has to watch the session's
 * editor before the run starts, or no finished lines are recorded.
 */
#include "unit/support/whole_run.hpp"

#include "app/json_result.hpp"
#include "app/session.hpp"
#include "console/headless_display.hpp"
#include "console/text_keyboard.hpp"

namespace cs::testing {

KeyCode ScriptedKeyboard::next_key() {
  if (check_) check_();
  // The end shows only when a key past the script is asked for: with two keys, the third call sets
  // `ran_out_` and `next_` stays at 2.
  if (next_ == keys_.size()) ran_out_ = true;
  const KeyCode key = ran_out_ ? key_after_end : keys_[next_++];
  if (editor_ != nullptr && character_code(key) == key_enter) {
    // Copied before the Enter is returned, while the editor has yet to act on it; Enters after the
    // script add lines too.
    lines_.emplace_back(editor_->input_line());
  }
  return key;
}

std::vector<KeyCode> keys_of(std::string_view typed) {
  std::vector<KeyCode> keys;
  keys.reserve(typed.size());
  TextKeyboard text{std::string(typed)};
  // The test follows the read, so the key returned as the text runs out is dropped.
  for (KeyCode key = text.next_key(); !text.ran_out(); key = text.next_key()) keys.push_back(key);
  return keys;
}

namespace {

enum class Extent { whole_run, try_run, entry_only };

WholeRun play(const std::vector<KeyCode>& keys, int width, Extent extent,
              TutorOptions options = {}) {
  // Every run's result for scripts, as --json makes it.
  options.exact_view_in_record = true;
  HeadlessDisplay display(width);
  ScriptedKeyboard keyboard(keys);
  Session session(display, keyboard, options);
  keyboard.watch(session.input());

  WholeRun run;
  run.record = extent == Extent::whole_run ? session.run()
               : extent == Extent::try_run ? session.run_try()
                                           : session.run([](Session& s) {
                                               s.tutor().start_program();
                                               s.console().clear_screen();
                                               s.tutor().enter_coefficients();
                                             });
  run.exit_status = run.record.status;
  run.transcript = run.record.transcript;
  std::size_t from = 0;
  // Each row, the last too, must end in '\n': "a\n\nb\n" gives "a", "" and "b".
  while (from < run.transcript.size()) {
    const std::size_t end = run.transcript.find('\n', from);
    run.rows.push_back(run.transcript.substr(from, end - from));
    from = end + 1;
  }
  run.screen = session.console().screen();
  run.values = run.record.values;
  run.pending_error = session.store().pending_error();
  run.lines = keyboard.finished_lines();
  run.keys_played = keyboard.keys_played();
  run.outcome = run.record.outcome;
  // Without a try record, `tried` keeps its default value.
  if (run.record.tried) run.tried = *run.record.tried;
  run.json = json_result(run.record);
  return run;
}

}  // namespace

WholeRun run_keys(const std::vector<KeyCode>& keys, int width, TutorOptions options) {
  return play(keys, width, Extent::whole_run, options);
}
WholeRun run_typed(std::string_view typed, int width, TutorOptions options) {
  return run_keys(keys_of(typed), width, options);
}

WholeRun run_try_keys(const std::vector<KeyCode>& keys, int width) {
  return play(keys, width, Extent::try_run);
}
WholeRun run_try_typed(std::string_view typed, int width) {
  return run_try_keys(keys_of(typed), width);
}

WholeRun run_entry_keys(const std::vector<KeyCode>& keys, int width) {
  return play(keys, width, Extent::entry_only);
}
WholeRun run_entry_typed(std::string_view typed, int width) {
  return run_entry_keys(keys_of(typed), width);
}

}  // namespace cs::testing
