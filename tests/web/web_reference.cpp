// The native reference for the browser tests: whole runs on the headless
// display for many key scripts at once.
//
// Each line of standard input is one run: the console width (80 or 40),
// then the keys as the bytes a terminal sends for them, one hex-encoded
// group per key, each group followed by a pause longer than the Esc delay:
//
//   80 31 0d 36 0d 35 0d          1 Enter 6 Enter 5 Enter
//   40 1b 32 7f 1b5b44 0d ...     Esc 2 Backspace Left-arrow Enter ...
//
// The bytes go through the terminal's own key decoder, so the keys are the
// ones the terminal program would read. When the keys run out before the
// run ends, the run stops there as if the input were lost, and the screen
// shows where it stood.
//
// Each run gives one line of JSON on standard output:
//   {"status":0,"transcript":"...","rows":["...", ... 25 rows],
//    "cursor":[row,col,visible]}
// `transcript` is the headless display's transcript, `rows` the 25 screen
// rows without their trailing blanks, `cursor` where the terminal shows the
// cursor and whether the model shows it.
//
// `web_reference --try` runs each in the try flow (as --try does),
// `web_reference --practice SEED` each as practice from that seed without
// memory, and `web_reference --practice SEED --learner` each as the first
// practice of a new learner "you" (as `--practice --seed SEED --learner you`
// with a new learners' store, and as the page's practice on a browser that
// keeps nothing yet).
//
// `web_reference --glyphs` prints the code page 437 glyphs of the bytes 0
// to 255 as one JSON array of strings instead.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/json_text.hpp"
#include "app/learner_memory.hpp"
#include "app/session.hpp"
#include "console/cp437.hpp"
#include "console/headless_display.hpp"
#include "console/row_text.hpp"
#include "console/keyboard.hpp"
#include "lessons/text_learner_store.hpp"
#include "terminal/key_decoder.hpp"

namespace {

class ScriptKeyboard final : public cs::Keyboard {
 public:
  explicit ScriptKeyboard(std::vector<cs::KeyCode> keys) : keys_(std::move(keys)) {}
  cs::KeyCode next_key() override {
    if (next_ == keys_.size()) throw cs::InputLost{};
    return keys_[next_++];
  }

 private:
  std::vector<cs::KeyCode> keys_;
  std::size_t next_ = 0;
};

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool decode_group(const std::string& hex, cs::KeyDecoder& decoder,
                  std::vector<cs::KeyCode>& keys) {
  if (hex.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = hex_digit(hex[i]);
    const int low = hex_digit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    decoder.feed(static_cast<std::uint8_t>(high * 16 + low), keys);
  }
  decoder.gap(keys);
  return true;
}

struct Flow {
  bool try_steps = false;
  std::optional<std::uint64_t> practice_seed;
  bool new_learner = false;  // practice keeps a new learner's progress
};

cs::RunRecord practice(cs::Session& session, const Flow& flow) {
  cs::PracticeSetup setup;
  setup.seed = *flow.practice_seed;
  // Each run is the first of its learner: a store of its own, kept nowhere.
  cs::TextLearnerStore store("", nullptr);
  if (flow.new_learner) {
    setup.learner = "you";
    setup.store = &store;
    setup.today = cs::today_from_clock();
  }
  return session.run_practice(setup);
}

std::string run_case(int width, const std::vector<cs::KeyCode>& keys, const Flow& flow) {
  cs::HeadlessDisplay display(width);
  ScriptKeyboard keyboard(keys);
  cs::Session session(display, keyboard);
  const int status = (flow.practice_seed ? practice(session, flow)
                      : flow.try_steps   ? session.run_try()
                                         : session.run())
                         .status;
  const cs::ScreenModel& screen = session.console().screen();

  std::string out = "{\"status\":" + std::to_string(status) + ",\"transcript\":";
  cs::append_json_string(out, session.transcript());
  out += ",\"rows\":[";
  for (int row = 1; row <= cs::screen_rows; ++row) {
    if (row > 1) out += ',';
    cs::append_json_string(out, cs::row_text(screen, row));
  }
  const cs::CursorPosition at = cs::shown_cursor(screen);
  out += "],\"cursor\":[" + std::to_string(at.row) + ',' + std::to_string(at.col) + ',' +
         (screen.cursor().visible ? "true" : "false") + "]}";
  return out;
}

void print_glyphs() {
  std::string out = "[";
  for (int byte = 0; byte < 256; ++byte) {
    if (byte > 0) out += ',';
    const cs::Utf8Glyph& glyph = cs::cp437_glyph(static_cast<std::uint8_t>(byte));
    cs::append_json_string(out, std::string(glyph.bytes, glyph.length));
  }
  std::cout << out << "]\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--glyphs") {
    print_glyphs();
    return 0;
  }
  Flow flow;
  if (argc == 2 && std::string(argv[1]) == "--try") flow.try_steps = true;
  if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--practice") {
    flow.practice_seed = std::stoull(argv[2]);
    flow.new_learner = argc == 4 && std::string(argv[3]) == "--learner";
  }
  std::string line;
  int number = 0;
  while (std::getline(std::cin, line)) {
    ++number;
    std::istringstream fields(line);
    int width = 0;
    fields >> width;
    std::vector<cs::KeyCode> keys;
    cs::KeyDecoder decoder;
    bool good = width == 80 || width == 40;
    for (std::string group; good && fields >> group;) good = decode_group(group, decoder, keys);
    if (!good) {
      std::fprintf(stderr, "web_reference: line %d is not a width and hex key groups\n", number);
      return 2;
    }
    std::cout << run_case(width, keys, flow) << '\n';
  }
  return 0;
}
