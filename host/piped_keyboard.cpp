#include "host/piped_keyboard.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace cs {
namespace {

// The bytes of a descriptor, read as they come, with the wake watched.
class DescriptorBytes final : public ByteSource {
 public:
  DescriptorBytes(int fd, WakeWatch wake) : fd_(fd), wake_(std::move(wake)) {}

  ByteBlock next_block() override {
    if (wait_for_input(fd_, wake_, -1) == Ready::wake) return {};
    const long n = read_input(fd_, buffer_, sizeof buffer_);
    if (n < 0) return {};
    if (n == 0) return {nullptr, 0, true};  // the end, or a failure: no byte can come
    return {buffer_, static_cast<std::size_t>(n), false};
  }
  void offer_repaint(std::function<void()> repaint) override { wake_.repaint = std::move(repaint); }

 private:
  int fd_;
  WakeWatch wake_;
  // A block as large as a pipe holds (64 KiB on Linux): a pasted line of a
  // megabyte takes a few dozen reads, not hundreds.
  unsigned char buffer_[65536];
};

}  // namespace

std::unique_ptr<ByteSource> descriptor_bytes(int input_fd, WakeWatch wake) {
  return std::make_unique<DescriptorBytes>(input_fd, std::move(wake));
}

PipedKeyboard::PipedKeyboard(int input_fd, WakeWatch wake)
    : ByteKeyboard(descriptor_bytes(input_fd, std::move(wake))) {}

}  // namespace cs
