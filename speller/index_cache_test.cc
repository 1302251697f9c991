/*
 * Checks which files a call for an index path leaves in the cache folder. XDG_CACHE_HOME points
 * into a scratch folder, so the calls work on files made here. Each call prunes first and only
 * returns a path, so the tests write the file themselves, set its age, and see the effect at the
 * next call.
 */
#include "speller/index_cache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "testing/scoped_variable.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;

using test_support::NamesIn;

// Returns void because ASSERT_TRUE leaves the function with a bare return; a failure ends this
// helper, not the test that called it.
void Age(const fs::path& path, int hours) { ASSERT_TRUE(test_support::SetWrittenHoursAgo(path, hours)); }

class IndexCacheTest : public ::testing::Test {
 protected:
  /// Makes the index file for the list `name`, written `hours` ago.
  std::string MakeIndex(const std::string& name, int hours) {
    const std::string index = IndexCacheFile((scratch_.path() / name).string());
    std::ofstream(index) << "index";
    Age(index, hours);
    return fs::path(index).filename().string();
  }

  // Stays ahead of the two members below, whose initializers read its path.
  test_support::TempDir scratch_;
  test_support::ScopedVariable cache_home_{"XDG_CACHE_HOME", scratch_.path().string()};
  fs::path folder_ = scratch_.path() / "quenvar";
};

TEST_F(IndexCacheTest, KeepsEightIndexFilesTheOldestGoingFirst) {
  std::vector<std::string> made;
  // Ages run from 20 hours for list0 down to 11 for list9. The call for list8 finds eight others
  // and removes list0, and the call for list9 removes list1.
  for (int i = 0; i < 10; ++i) made.push_back(MakeIndex("list" + std::to_string(i), 20 - i));
  const std::string newest = fs::path(IndexCacheFile((scratch_.path() / "new").string())).filename().string();
  std::vector<std::string> kept(made.begin() + 3, made.end());  // the seven newest, and room for the one asked for
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(NamesIn(folder_), kept);
  EXPECT_EQ(newest.size(), 16u + 6);
}

TEST_F(IndexCacheTest, TheTemporariesOfKilledWritersGoAndThoseOfWritersAtWorkStay) {
  // Comes first because this call also makes the folder the files below are written to.
  const std::string index = MakeIndex("list", 1);
  const std::string stem = index.substr(0, 16);
  const struct {
    std::string name;
    bool old;
    bool stays;
  } files[] = {
      {stem + ".index.Ab12Cd", true, false},   // a writer killed before its rename
      {stem + ".index.Zz99Yy", false, true},   // a writer at work now
      {stem + ".index.short", true, true},     // not a name mkstemp makes
      {stem + ".index.Ab12Cd.keep", true, true},
      {"notes.txt", true, true},
  };
  for (const auto& file : files) {
    std::ofstream(folder_ / file.name) << "partial";
    if (file.old) Age(folder_ / file.name, 2);
  }
  // The call for another list does the clearing.
  IndexCacheFile((scratch_.path() / "other").string());
  for (const auto& file : files) EXPECT_EQ(fs::exists(folder_ / file.name), file.stays) << file.name;
  EXPECT_TRUE(fs::exists(folder_ / index));
}

}  // namespace
}  // namespace quenvar
