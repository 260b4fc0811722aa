// Assertions on how a program run in a pseudo-terminal ended.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <optional>

#include "pty_harness.hpp"

namespace cs::pty {

// The program exited by itself with this status.
inline ::testing::AssertionResult exited_with(std::optional<int> status, int code) {
  if (!status) return ::testing::AssertionFailure() << "still running";
  if (!WIFEXITED(*status)) return ::testing::AssertionFailure() << "wait status " << *status;
  if (WEXITSTATUS(*status) != code) {
    return ::testing::AssertionFailure() << "exit status " << WEXITSTATUS(*status);
  }
  return ::testing::AssertionSuccess();
}

// The program was ended by this signal.
inline ::testing::AssertionResult ended_by(std::optional<int> status, int sig) {
  if (!status) return ::testing::AssertionFailure() << "still running";
  if (!WIFSIGNALED(*status)) return ::testing::AssertionFailure() << "wait status " << *status;
  if (WTERMSIG(*status) != sig) {
    return ::testing::AssertionFailure() << "ended by signal " << WTERMSIG(*status);
  }
  return ::testing::AssertionSuccess();
}

// The terminal's modes are those found before the program started.
inline ::testing::AssertionResult modes_as_before(const PtyRun& run) {
  if (same_modes(run.modes(), run.modes_before())) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the terminal's modes differ from those before the run";
}

}  // namespace cs::pty
