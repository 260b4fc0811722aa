// Waiting for a key on a descriptor, while also watching a wake descriptor,
// so that a repaint asked for by a signal is carried out while the program
// waits for a key. Shared by the keyboards that read descriptors.
#pragma once

#include <functional>

namespace cs {

// Something to do when the wake descriptor becomes readable; it must
// empty the descriptor.
struct WakeWatch {
  int fd = -1;
  std::function<void()> on_wake;
};

enum class Ready { input, timeout, wake };

// Waits until `fd` has something to read (or has hung up), the wake
// descriptor is readable, or `timeout_ms` has passed (-1: no limit). An
// interruption by a signal counts as a wake: the caller works out its wait
// again. A wake is handled here; when input is ready too, the answer is
// `input`, so that wakes cannot starve the keys.
Ready wait_for_input(int fd, const WakeWatch& wake, int timeout_ms);

}  // namespace cs
