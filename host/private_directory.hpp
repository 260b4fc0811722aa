// Makes a directory and the missing directories above it, each new one
// readable, writable and searchable by the user alone (mode 0700, whatever
// the umask). Directories that exist are left as they are.
#pragma once

#include <optional>
#include <string>

namespace cs {

struct DirectoryFailure {
  std::string path;  // the directory that could not be made or is no directory
  int error;         // its errno
};

std::optional<DirectoryFailure> make_private_directory(const std::string& path);

}  // namespace cs
