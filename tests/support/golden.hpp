// Golden files: the expected bytes of an output, kept under tests/golden/
// and named by their path below it ("try/a2_all_right.txt"). With
// CS_UPDATE_GOLDEN=1 in the environment a test writes the file with the
// actual bytes instead (and the comparison then holds): read the difference
// before committing it.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace cs::golden {

inline std::string path_of(const std::string& name) { return std::string(CS_GOLDEN_DIR) + "/" + name; }

// Whether the run was asked to write the goldens afresh.
inline bool update_requested() {
  const char* update = std::getenv("CS_UPDATE_GOLDEN");
  return update != nullptr && std::string_view(update) == "1";
}

// The bytes of the golden `name`; empty when there is none.
inline std::string read(const std::string& name) {
  std::ifstream in(path_of(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The golden bytes of `name`, after writing `actual` there when asked to.
inline std::string expected(const std::string& name, const std::string& actual) {
  if (update_requested()) std::ofstream(path_of(name), std::ios::binary) << actual;
  return read(name);
}

}  // namespace cs::golden
