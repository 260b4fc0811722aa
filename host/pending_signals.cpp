/*
 * Drains blocked signals one at a time, counting them.
 */
#include "host/pending_signals.hpp"

#include <ctime>

namespace cs {

int take_pending_signals(const sigset_t& set) {
  // A null timeout would block once none is pending.
  const timespec no_wait{0, 0};
  int taken = 0;
  while (::sigtimedwait(&set, nullptr, &no_wait) > 0) ++taken;
  return taken;
}

}  // namespace cs
