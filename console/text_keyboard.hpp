// Keys from a text held in memory, as a pipe would give them: every byte is
// a key and a line feed is Enter. Once the text has run out, every further
// key is Enter, so a run always finishes.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "console/keyboard.hpp"

namespace cs {

class TextKeyboard final : public Keyboard {
 public:
  explicit TextKeyboard(std::string keys) : keys_(std::move(keys)) {}

  KeyCode next_key() override {
    if (next_ == keys_.size()) {
      ran_out_ = true;
      return key_enter;
    }
    const auto byte = static_cast<unsigned char>(keys_[next_++]);
    return byte == '\n' ? key_enter : KeyCode{byte};
  }
  bool ran_out() const override { return ran_out_; }

 private:
  std::string keys_;
  std::size_t next_ = 0;
  bool ran_out_ = false;
};

}  // namespace cs
