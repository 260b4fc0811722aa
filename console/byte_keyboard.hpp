// Keys from bytes that come from no terminal (a pipe, a file, a text in
// memory), by one rule: every byte is the key of its own value, except
// that a line feed, a carriage return and the two as a pair (CR LF) are
// each one Enter. Once the bytes have ended every further key is Enter, so
// a line being typed ends and a run always finishes; `ran_out` tells such
// keys from typed ones.
//
// The rule is ByteKeyRule; a ByteSource gives the bytes (the text in
// memory: console/text_keyboard.hpp; a descriptor: host/piped_keyboard.hpp),
// and ByteKeyboard puts the two together.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "console/keyboard.hpp"

namespace cs {

class ByteKeyRule {
 public:
  // The key of the next byte, or none for the LF that ends a CR LF. A CR
  // is Enter at once, so a CR at the very end is an Enter too.
  constexpr std::optional<KeyCode> key(unsigned char byte) {
    const bool after_cr = std::exchange(after_cr_, byte == '\r');
    if (byte == '\n' && after_cr) return std::nullopt;
    if (byte == '\r' || byte == '\n') return key_enter;
    return KeyCode{byte};
  }
  // Bytes that give no editing key (see `gives_editing_key`) were passed
  // over without a look: a LF after them is an Enter of its own.
  constexpr void passed_over() { after_cr_ = false; }
  // Whether a byte can give an editing key: Backspace, Esc, CR and LF. No
  // byte gives the Left arrow, whose character code is 0.
  static constexpr bool gives_editing_key(unsigned char byte) {
    return byte == key_backspace || byte == key_escape || byte == '\r' || byte == '\n';
  }

 private:
  bool after_cr_ = false;
};

// What every key is once the bytes have ended.
inline constexpr KeyCode key_after_end = key_enter;

// Bytes as a source hands them out: `size` bytes at `data`, valid until the
// source is asked again. None, with `ended`, once there will never be more;
// none without it when the wait for them was cut short (the source was
// woken, see host/key_wait.hpp), and the source is asked again.
struct ByteBlock {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  bool ended = false;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Waits for the next bytes.
  virtual ByteBlock next_block() = 0;
  // See Keyboard::offer_repaint: a source that waits may repaint meanwhile.
  virtual void offer_repaint(std::function<void()> repaint) { (void)repaint; }
};

class ByteKeyboard : public Keyboard {
 public:
  explicit ByteKeyboard(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}
  KeyCode next_key() override;
  // Passes over the bytes of a block that give no editing key in one scan.
  KeyCode next_editing_key() override;
  bool ran_out() const override { return ended_; }
  void offer_repaint(std::function<void()> repaint) override {
    source_->offer_repaint(std::move(repaint));
  }

 private:
  // Asks the source for its next block (or notes its end); returns with
  // nothing new when the source was woken first.
  void fill();

  std::unique_ptr<ByteSource> source_;
  ByteKeyRule rule_;
  const unsigned char* bytes_ = nullptr;
  std::size_t length_ = 0;
  std::size_t next_ = 0;
  bool ended_ = false;
};

}  // namespace cs
