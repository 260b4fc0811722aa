// Taking signals that are pending, without waiting for more.
#pragma once

#include <csignal>

namespace cs {

// Takes every signal of `set` that is pending for the calling thread now,
// without waiting. The signals of `set` must be blocked. Returns how many
// were taken.
int take_pending_signals(const sigset_t& set);

}  // namespace cs
