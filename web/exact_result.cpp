#include "web/exact_result.hpp"

#include <cstddef>
#include <vector>

#include "app/json_result.hpp"
#include "app/session.hpp"
#include "console/headless_display.hpp"
#include "console/keyboard.hpp"

namespace cs::web {
namespace {

// The lines as typed, each byte one key and each line ended by Enter. (The
// console's TextKeyboard would turn a typed Ctrl-J, byte 10, into Enter.)
class LineKeyboard final : public Keyboard {
 public:
  explicit LineKeyboard(const TutorValues& v) {
    for (const Text* line : {&v.a_line, &v.b_line, &v.c_line}) {
      for (const char ch : *line) keys_.push_back(static_cast<KeyCode>(static_cast<unsigned char>(ch)));
      keys_.push_back(key_enter);
    }
  }
  KeyCode next_key() override {
    if (next_ == keys_.size()) throw InputLost{};
    return keys_[next_++];
  }

 private:
  std::vector<KeyCode> keys_;
  std::size_t next_ = 0;
};

}  // namespace

ExactResult exact_result(const RunRecord& record, int width) {
  RunRecord without_rows = record;
  without_rows.transcript.clear();
  ExactResult result{json_result(without_rows), ""};
  if (record.outcome != RunOutcome::done && record.outcome != RunOutcome::refused_overflow) {
    return result;
  }
  HeadlessDisplay display(width);
  LineKeyboard keys(record.values);
  TutorOptions options;
  options.exact_view = true;
  Session run(display, keys, options);
  result.exact_transcript = run.run().transcript;
  return result;
}

}  // namespace cs::web
