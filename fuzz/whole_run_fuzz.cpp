// A whole run in-process on an arbitrary key stream.
//
// Checks after every console operation: the cursor stays on the screen, a
// wrap is pending only on the bottom row of the text area, row 25 stays
// blank once the screen was cleared, and the input line never holds more
// than 255 bytes. The run must end normally with "DONE" or a refusal.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/session.hpp"
#include "console/headless_display.hpp"
#include "console/keyboard.hpp"
#include "console/line_editor.hpp"
#include "fuzz_keys.hpp"
#include "runtime/program_end.hpp"
#include "unit/support/whole_run.hpp"

namespace {

using cs::fuzz::require;

class CheckingDisplay final : public cs::Display {
 public:
  explicit CheckingDisplay(int width) : inner_(width) {}
  cs::DisplayStart open() override { return inner_.open(); }
  void before_scroll(const cs::ScreenModel& s) override { inner_.before_scroll(s); }
  void cleared(const cs::ScreenModel& s) override {
    inner_.cleared(s);
    was_cleared_ = true;
  }
  void show(const cs::ScreenModel& s) override {
    const cs::CursorState& c = s.cursor();
    require(c.row >= 1 && c.row <= cs::text_rows, "cursor row within the text area");
    require(c.col >= 1 && c.col <= s.width(), "cursor column within the row");
    require(!c.wrap_pending || (c.row == cs::text_rows && c.col == 1),
            "wrap pending only at the bottom row");
    // One comparison of the whole row: a loop over its cells here would
    // cost more than the run itself under the fuzzer's instrumentation.
    if (was_cleared_) {
      require(std::memcmp(s.row_cells(cs::screen_rows), blank_row_.data(),
                          static_cast<std::size_t>(s.width()) * sizeof(cs::Cell)) == 0,
              "row 25 stays blank");
    }
  }
  void restore(const cs::ScreenModel& s) override { inner_.restore(s); }

 private:
  cs::HeadlessDisplay inner_;
  bool was_cleared_ = false;
  static_assert(sizeof(cs::Cell) == 2, "cells are compared as bytes");
  std::vector<cs::Cell> blank_row_ = std::vector<cs::Cell>(80);  // the widest row
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const auto [width, keys] = cs::fuzz::fuzz_run_of(data, size);

  CheckingDisplay display(width);
  cs::testing::ScriptedKeyboard keyboard(keys);
  cs::Session session(display, keyboard);
  keyboard.before_each_key([&] {
    require(session.input().input_line().size() <= cs::input_line_capacity,
            "input line of 255 bytes");
  });
  const cs::RunRecord record = session.run();
  require(record.status == cs::exit_normal, "the run ends normally");

  const std::string& transcript = record.transcript;
  const bool done = transcript.ends_with("\nDONE\n");
  const bool refused = transcript.ends_with("\nCannot complete the square - b=0\n") ||
                       transcript.ends_with("\nCannot complete the square - a=0\n") ||
                       transcript.ends_with("\nCannot complete the square - overflow\n");
  require(done || refused, "the run ends with DONE or a refusal");
  return 0;
}
