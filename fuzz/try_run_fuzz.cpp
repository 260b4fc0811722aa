// The try flow in-process on arbitrary answer lines: the run always ends.
//
// The first byte picks the width; the rest are keys (fuzz_keys.hpp: 0xF2
// is Enter). Once they run out every key
// is an Enter never typed, and the flow must end at the next step it asks:
// the hint and give-up paths never loop. Checked: the run ends normally,
// with "DONE", a refusal or at a step left unanswered, and after the keys
// at most four more are asked for (three coefficient lines and one answer).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/session.hpp"
#include "console/headless_display.hpp"
#include "console/keyboard.hpp"
#include "fuzz_keys.hpp"
#include "runtime/program_end.hpp"

namespace {

using cs::fuzz::require;

class FuzzKeys final : public cs::Keyboard {
 public:
  explicit FuzzKeys(std::vector<cs::KeyCode> keys) : keys_(std::move(keys)) {}
  cs::KeyCode next_key() override {
    if (next_ < keys_.size()) return keys_[next_++];
    ++asked_after_end_;
    require(asked_after_end_ <= 4, "at most four keys asked for after the input ended");
    return cs::key_enter;
  }
  bool ran_out() const override { return asked_after_end_ > 0; }

 private:
  std::vector<cs::KeyCode> keys_;
  std::size_t next_ = 0;
  int asked_after_end_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const auto [width, keys] = cs::fuzz::fuzz_run_of(data, size);

  cs::HeadlessDisplay display(width);
  FuzzKeys keyboard(keys);
  cs::Session session(display, keyboard);
  const cs::RunRecord record = session.run_try();
  require(record.status == cs::exit_normal, "the run ends normally");

  const std::string& transcript = record.transcript;
  const cs::RunOutcome outcome = record.outcome;
  require(outcome != cs::RunOutcome::unfinished, "the run reaches an end");
  require(record.tried.has_value(), "the record holds the try flow's outcome");
  if (outcome == cs::RunOutcome::done) {
    require(transcript.ends_with("\nDONE\n"), "a finished run ends with DONE");
    require(record.tried->finished, "every step asked was answered");
  }
  if (outcome == cs::RunOutcome::unanswered) {
    // Every prompt of a step ends in "= ", but the one that asks for the
    // number to add and subtract, which ends in "? ".
    require(transcript.ends_with("=\n") || transcript.ends_with("subtract?\n"),
            "an unanswered run ends at its prompt");
  }
  return 0;
}
