// Texts the program tests read back: files in the test's temporary folder,
// and a text cut into its lines.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace cs::pty {

// A path in the test's temporary folder, its own to this process.
inline std::string temp_path(const std::string& name) {
  return testing::TempDir() + name + "-" + std::to_string(::getpid());
}

inline std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The lines of a text, without their line feeds; a last line without one
// counts as a line.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

}  // namespace cs::pty
