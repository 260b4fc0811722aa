// The page's first screen, made at build time by the tutor itself: the
// session the page's first run starts (every step shown, no keys yet), up
// to its first key wait, at each width the page may choose. The build runs
// this program on node and writes what it prints into index.html
// (first_screen_html.py), so the page shows the first prompt before its
// module has loaded; the module then draws the same rows over them.
//
// It prints one line of JSON per width, 80 then 40:
//   {"width":80,"rows":["...", ... 25 rows of W cells],"cursor":[row,col,visible]}
// each row as the page's display hands it over (console/row_text.hpp), and
// the cursor where the terminal shows it.
#include <cstdio>
#include <optional>
#include <string>

#include "app/json_text.hpp"
#include "app/session.hpp"
#include "console/headless_display.hpp"
#include "console/keyboard.hpp"
#include "console/row_text.hpp"

namespace {

// A keyboard that keeps the screen as it stands at the first key wait, and
// ends the run there.
class FirstWaitKeyboard final : public cs::Keyboard {
 public:
  void watch(const cs::ScreenModel& screen) { screen_ = &screen; }
  cs::KeyCode next_key() override {
    if (screen_ != nullptr && !first_) first_ = *screen_;
    throw cs::InputLost{};
  }
  const std::optional<cs::ScreenModel>& first() const { return first_; }

 private:
  const cs::ScreenModel* screen_ = nullptr;
  std::optional<cs::ScreenModel> first_;
};

bool print_first_screen(int width) {
  cs::HeadlessDisplay display(width);
  FirstWaitKeyboard keyboard;
  cs::Session session(display, keyboard);
  keyboard.watch(session.console().screen());
  session.run();
  if (!keyboard.first()) return false;
  const cs::ScreenModel& screen = *keyboard.first();

  std::string out = "{\"width\":" + std::to_string(screen.width()) + ",\"rows\":[";
  for (int row = 1; row <= cs::screen_rows; ++row) {
    if (row > 1) out += ',';
    std::string text;
    cs::append_cells_utf8(text, screen.row_cells(row), static_cast<std::size_t>(screen.width()));
    cs::append_json_string(out, text);
  }
  const cs::CursorPosition at = cs::shown_cursor(screen);
  out += "],\"cursor\":[" + std::to_string(at.row) + ',' + std::to_string(at.col) + ',' +
         (screen.cursor().visible ? "true" : "false") + "]}\n";
  return std::fputs(out.c_str(), stdout) >= 0;
}

}  // namespace

int main() {
  for (const int width : {80, 40}) {
    if (!print_first_screen(width)) {
      std::fprintf(stderr, "first_screen: the run at %d columns never waited for a key\n", width);
      return 1;
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
