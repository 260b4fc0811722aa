// Golden files: the expected bytes of an output, kept in tests/golden/.
// With CS_UPDATE_GOLDEN=1 in the environment the file is written with the
// actual bytes instead (and the comparison then holds).
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace cs::golden {

inline std::string path_of(const std::string& name) { return std::string(CS_PRACTICE_GOLDEN_DIR) + "/" + name; }

// The golden bytes of `name`, after writing `actual` there when asked to.
inline std::string expected(const std::string& name, const std::string& actual) {
  const char* update = std::getenv("CS_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path_of(name), std::ios::binary) << actual;
  }
  std::ifstream in(path_of(name), std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace cs::golden
