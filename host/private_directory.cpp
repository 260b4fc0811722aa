/*
 * Creates a path one prefix at a time from the top down, stopping at the first that fails.
 */
#include "host/private_directory.hpp"

#include <sys/stat.h>

#include <cerrno>

namespace cs {
namespace {

// 0 when `path` is a directory now (made or found), else the errno.
int make_one(const std::string& path) {
  // The umask can strip bits from the mode given to mkdir, so chmod sets them again.
  if (::mkdir(path.c_str(), S_IRWXU) == 0) return ::chmod(path.c_str(), S_IRWXU) == 0 ? 0 : errno;
  const int error = errno;
  struct stat found {};
  if (error == EEXIST && ::stat(path.c_str(), &found) == 0) return S_ISDIR(found.st_mode) ? 0 : ENOTDIR;
  return error;
}

}  // namespace

std::optional<DirectoryFailure> make_private_directory(const std::string& path) {
  if (path.empty()) return DirectoryFailure{path, ENOENT};
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    // For "/a//b" the prefixes are "/a", "/a/" and "/a//b"; the second is skipped.
    if (!part.empty() && part.back() != '/') {
      if (const int error = make_one(part); error != 0) return DirectoryFailure{part, error};
    }
    if (slash == std::string::npos) return std::nullopt;
  }
}

}  // namespace cs
