// System calls that a signal may interrupt (EINTR), made again until one
// is not interrupted.
#pragma once

#include <cerrno>

namespace cs {

// Calls `call` until it gives anything but -1 with errno EINTR, and returns
// that result (errno still set by the call that failed). Async-signal-safe
// when `call` is.
template <class Call>
auto retry_interrupted(Call call) -> decltype(call()) {
  for (;;) {
    const auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

}  // namespace cs
