// Where the learners' store lives, where a damaged one is set aside, and
// the private folder made for it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/private_directory.hpp"
#include "store/set_aside.hpp"
#include "store/store_place.hpp"
#include "store/store_fixture.hpp"

namespace cs::store_test {
namespace {

TEST(StorePlace, FromTheEnvironment) {
  struct Case {
    // Unset and empty are separate inputs here, though the table expects an empty variable to be
    // treated like an unset one.
    std::optional<std::string_view> xdg_state_home, home;
    std::optional<std::string> file;
  };
  // An absolute state folder wins, with or without a slash at its end. An empty or relative one is
  // passed over for .local/state under the home folder, and if that is not absolute either, there
  // is no place at all.
  const std::vector<Case> cases = {
      {"/x/state", "/home/u", "/x/state/complete-square/learners.sqlite"},
      {"/x/state/", "/home/u", "/x/state/complete-square/learners.sqlite"},
      {"/", "/home/u", "/complete-square/learners.sqlite"},
      {std::nullopt, "/home/u", "/home/u/.local/state/complete-square/learners.sqlite"},
      {"", "/home/u/", "/home/u/.local/state/complete-square/learners.sqlite"},
      {"relative/state", "/home/u", "/home/u/.local/state/complete-square/learners.sqlite"},
      {std::nullopt, std::nullopt, std::nullopt},
      {std::nullopt, "", std::nullopt},
      {"state", "home", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto place = default_store_place(c.xdg_state_home, c.home);
    ASSERT_EQ(place.has_value(), c.file.has_value()) << c.xdg_state_home.value_or("(unset)");
    // No place was expected here, as the check above has made sure, and there is nothing more to
    // compare.
    if (!place) continue;
    EXPECT_EQ(place->file, *c.file);
    EXPECT_EQ(place->directory + "/learners.sqlite", place->file);
  }
}

TEST(SetAside, NameFromTheTime) {
  using namespace std::chrono;
  // 9 March 2024, 07:05:02: month, day and hour have one digit each, so the expected name shows
  // that they are padded with zeros and keep their width.
  const sys_seconds when = sys_days{year{2024} / 3 / 9} + hours{7} + minutes{5} + seconds{2};
  EXPECT_EQ(aside_path("/s/learners.sqlite", when), "/s/learners.sqlite.corrupt-20240309-070502");
  EXPECT_EQ(aside_path("l", sys_days{year{1999} / 12 / 31} + hours{23} + minutes{59} + seconds{59}),
            "l.corrupt-19991231-235959");
}

using SetAsideFiles = StoreTest;

TEST_F(SetAsideFiles, TheJournalMovesWithItAndNothingIsOverwritten) {
  write_bytes(path_, "first");
  // SQLite looks for a journal under the database's name plus "-journal". One left behind would be
  // taken as belonging to the next store made at this path.
  write_bytes(path_ + "-journal", "its journal");
  const SetAside first = set_aside(path_);
  ASSERT_TRUE(first.moved) << first.error;
  EXPECT_EQ(bytes_of(first.path), "first");
  EXPECT_EQ(bytes_of(first.path + "-journal"), "its journal");
  EXPECT_FALSE(std::filesystem::exists(path_));
  EXPECT_FALSE(std::filesystem::exists(path_ + "-journal"));
  // Again within the same second, or not: a name of its own.
  write_bytes(path_, "second");
  // This time there is no journal, which must not stop the move.
  const SetAside second = set_aside(path_);
  ASSERT_TRUE(second.moved) << second.error;
  EXPECT_NE(second.path, first.path);
  EXPECT_EQ(bytes_of(first.path), "first");
  EXPECT_EQ(bytes_of(second.path), "second");
  // Nothing there to move.
  const SetAside none = set_aside(path_);
  // The second call has moved the file away, so there is nothing at the path; the result must say
  // why in `error`.
  EXPECT_FALSE(none.moved);
  EXPECT_FALSE(none.error.empty());
}

using PrivateDirectory = StoreTest;

TEST_F(PrivateDirectory, MadeWithTheFoldersAboveIt) {
  ::umask(022);
  const std::string deep = folder_ + "/state/complete-square";
  // An empty result means success. Two levels are missing here, and both have to be made.
  EXPECT_FALSE(make_private_directory(deep));
  for (const std::string& made : {folder_ + "/state", deep}) {
    struct stat found {};
    ASSERT_EQ(::stat(made.c_str(), &found), 0) << made;
    // Under the umask of 022 a folder made with default rights would get 0755, so 0700 must have
    // been asked for, also for the folder in between.
    EXPECT_EQ(found.st_mode & 0777, 0700u) << made;
  }
  // There already: fine, and left as it is.
  ::chmod(deep.c_str(), 0750);
  EXPECT_FALSE(make_private_directory(deep));
  struct stat kept {};
  ::stat(deep.c_str(), &kept);
  // The group's rights given above are still there: a folder that exists already is not narrowed
  // to 0700.
  EXPECT_EQ(kept.st_mode & 0777, 0750u);
  // A file in the way.
  write_bytes(folder_ + "/file", "");
  const auto failure = make_private_directory(folder_ + "/file/below");
  ASSERT_TRUE(failure);
  // The failure names the part of the path that is in the way, not the folder that was asked for.
  EXPECT_EQ(failure->path, folder_ + "/file");
  EXPECT_EQ(failure->error, ENOTDIR);
  EXPECT_TRUE(make_private_directory(""));
}

}  // namespace
}  // namespace cs::store_test
