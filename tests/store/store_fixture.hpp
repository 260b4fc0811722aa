// A fresh folder for each store test, and a way to run part of a test in a
// child process (another run of the program, or one with other limits).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "lessons/learner_store.hpp"

namespace cs::store_test {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string folder_;
  std::string path_;  // folder_/learners.sqlite, not made yet
};

// Runs `body` in a child process and returns what it returned (a line of
// text), or a line saying how the child failed.
std::string in_child(const std::function<std::string()>& body);

// The file's bytes.
std::string bytes_of(const std::string& path);
void write_bytes(const std::string& path, const std::string& bytes);

// A progress a few problems in, different for each `seed`.
LearnerProgress some_progress(int seed);
// The answers of one problem on `day`.
std::vector<RecordedAnswer> some_answers(std::int64_t day);

// Whether PRAGMA quick_check passes on the file, opened apart from any store.
bool intact(const std::string& path);
// The number of rows of `sql` (a count query) on the file.
long long count_of(const std::string& path, const std::string& sql);

void expect_same(const LearnerProgress& a, const LearnerProgress& b);

}  // namespace cs::store_test
