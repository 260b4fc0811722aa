// A damaged store is renamed aside, never overwritten nor deleted: the
// file becomes <path>.corrupt-YYYYMMDD-HHMMSS (the time in UTC), with -2,
// -3... after it when that name is taken, and its journal, if any, moves
// with it under the same name and SQLite's suffix, so the two stay a pair.
#pragma once

#include <chrono>
#include <string>

namespace cs {

// The name for `path` set aside at `when`, before any -2, -3 suffix.
std::string aside_path(const std::string& path, std::chrono::sys_seconds when);

struct SetAside {
  bool moved = false;
  std::string path;   // where it is now: the new name, or `path` when not moved
  std::string error;  // why it was not moved
};

// Moves the file at `path` (and its journal) aside, named for the time now.
SetAside set_aside(const std::string& path);

}  // namespace cs
