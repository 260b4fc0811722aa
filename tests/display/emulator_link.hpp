// A terminal emulator (libvterm) standing in for the terminal behind the
// terminal display: every byte the display sends goes into it, and what it
// shows can be compared with the console's screen model.
#pragma once

#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "host/terminal_link.hpp"

namespace cs {

class EmulatorLink final : public TerminalLink {
 public:
  EmulatorLink(int rows, int cols) : size_{rows, cols} {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = [](VTermProp prop, VTermValue* value, void* self) {
      if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<EmulatorLink*>(self)->visible = value->boolean;
      return 1;
    };
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
  }
  ~EmulatorLink() override { vterm_free(vt_); }

  TerminalSize size() override { return size_; }
  void take_over() override { ++take_overs; }
  void hand_back() override { ++hand_backs; }
  Sent send(std::string_view bytes) override {
    if (gone) return Sent::gone;
    if (stale_next_send) {
      // A signal came between the batch and its write.
      stale_next_send = false;
      ++stale_sends;
      return Sent::repaint_first;
    }
    ++writes;
    sent.append(bytes);
    vterm_input_write(vt_, bytes.data(), bytes.size());
    if (fail_next_write) gone = true;
    return gone ? Sent::gone : Sent::written;
  }
  bool take_repaint_request() override { return std::exchange(repaint, false); }
  void set_restore_sequence(std::string_view bytes) override { restore_sequence = bytes; }

  // The bytes sent since the last call.
  std::string take() { return std::exchange(sent, {}); }

  char32_t glyph_at(int row, int col) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
    return cell.chars[0] == 0 ? U' ' : cell.chars[0];
  }
  bool light_grey_on_black(int row, int col) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
    return VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx == 7 &&
           VTERM_COLOR_IS_INDEXED(&cell.bg) && cell.bg.indexed.idx == 0;
  }
  VTermPos cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }
  void scribble(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  TerminalSize size_;
  bool visible = true;
  bool repaint = false;
  int writes = 0;
  std::string sent;
  int take_overs = 0;
  int hand_backs = 0;
  // The write that fails, and every write after it: the terminal is gone.
  bool fail_next_write = false;
  bool gone = false;
  std::string restore_sequence;
  // The next send finds its batch stale: nothing is written.
  bool stale_next_send = false;
  int stale_sends = 0;

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
};

// Every cell of the model within the terminal, its colours, and the cursor.
inline ::testing::AssertionResult emulator_shows_model(const EmulatorLink& link, const Console& console) {
  const ScreenModel& model = console.screen();
  const int rows = std::min(screen_rows, link.size_.rows);
  const int cols = std::min(model.width(), link.size_.cols);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const char32_t want = cp437_to_unicode(model.at(r, c).ch);
      if (link.glyph_at(r, c) != want) {
        return ::testing::AssertionFailure() << "cell " << r << "," << c << " shows U+" << std::hex
                                             << static_cast<unsigned>(link.glyph_at(r, c))
                                             << " for U+" << static_cast<unsigned>(want);
      }
      if (!link.light_grey_on_black(r, c)) {
        return ::testing::AssertionFailure() << "cell " << r << "," << c << " colours";
      }
    }
  }
  const CursorState& cursor = model.cursor();
  if (link.visible != cursor.visible) return ::testing::AssertionFailure() << "cursor visibility";
  if (cursor.visible) {
    const int row = cursor.wrap_pending ? text_rows : cursor.row;
    const int col = cursor.wrap_pending ? model.width() : cursor.col;
    const VTermPos pos = link.cursor();
    if (pos.row + 1 != std::min(row, link.size_.rows) || pos.col + 1 != std::min(col, link.size_.cols)) {
      return ::testing::AssertionFailure() << "cursor at " << pos.row + 1 << "," << pos.col + 1
                                           << " for " << row << "," << col;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace cs
