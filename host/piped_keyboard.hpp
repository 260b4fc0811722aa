// Keys from standard input when it is not a terminal, by the rule of
// console/byte_keyboard.hpp: every byte is a key; LF, CR and CR LF are
// Enter. Once the input has ended (or failed), every further key is Enter,
// so a run always finishes. The descriptor's flags are left as they are.
#pragma once

#include <memory>

#include "console/byte_keyboard.hpp"
#include "host/key_wait.hpp"

namespace cs {

// The bytes of a descriptor as they come, the wake watched while waiting.
std::unique_ptr<ByteSource> descriptor_bytes(int input_fd, WakeWatch wake = {});

class PipedKeyboard final : public ByteKeyboard {
 public:
  explicit PipedKeyboard(int input_fd, WakeWatch wake = {});
};

}  // namespace cs
