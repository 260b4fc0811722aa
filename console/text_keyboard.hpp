// Keys from a text held in memory, as a pipe would give them (the rule of
// console/byte_keyboard.hpp): every byte is a key, LF, CR and CR LF are
// Enter, and once the text has run out every further key is Enter.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "console/byte_keyboard.hpp"

namespace cs {

// The whole text as one block, then the end.
class TextBytes final : public ByteSource {
 public:
  explicit TextBytes(std::string text) : text_(std::move(text)) {}
  ByteBlock next_block() override {
    if (given_ || text_.empty()) return {nullptr, 0, true};
    given_ = true;
    return {reinterpret_cast<const unsigned char*>(text_.data()), text_.size(), false};
  }

 private:
  std::string text_;
  bool given_ = false;
};

class TextKeyboard final : public ByteKeyboard {
 public:
  explicit TextKeyboard(std::string text)
      : ByteKeyboard(std::make_unique<TextBytes>(std::move(text))) {}
};

}  // namespace cs
