// Waiting for a key on a descriptor, while also watching a wake descriptor,
// so that a repaint asked for by a signal is carried out while the program
// waits for a key. Shared by the keyboards that read descriptors.
#pragma once

#include <cstddef>
#include <functional>

namespace cs {

// What to do when the wake descriptor becomes readable: `attend` deals with
// what woke the wait and must empty the descriptor; `repaint` then shows
// the screen again (the session offers it to its keyboard). `pending`, when
// set, tells before each wait whether a repaint is still owed, which is
// then made first.
struct WakeWatch {
  int fd = -1;
  std::function<void()> attend;
  std::function<void()> repaint;
  std::function<bool()> pending;
};

enum class Ready { input, timeout, wake };

// Waits until `fd` has something to read (or has hung up), the wake
// descriptor is readable, or `timeout_ms` has passed (-1: no limit). An
// interruption by a signal counts as a wake: the caller works out its wait
// again. A wake is handled here; when input is ready too, the answer is
// `input`, so that wakes cannot starve the keys.
Ready wait_for_input(int fd, const WakeWatch& wake, int timeout_ms);

// Reads up to `size` bytes once a wait said input is ready: the number
// read; 0 at the end of the input or on a failure (a hang-up, an I/O
// error); -1 when there was nothing after all (interrupted, or taken by
// another reader), and the caller waits again.
long read_input(int fd, unsigned char* buffer, std::size_t size);

}  // namespace cs
