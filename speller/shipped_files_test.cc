/*
 * Checks the search for the word list: which of several candidates is picked, and the order in
 * which the default places are tried.
 */
#include "speller/shipped_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testing/temp_dir.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;

TEST(WordListLocationTest, FirstExistingFileSkipsMissingFilesAndFolders) {
  const test_support::TempDir scratch;
  const fs::path& dir = scratch.path();
  fs::create_directory(dir / "folder");
  const std::string missing = (dir / "missing.txt").string();
  const std::string folder = (dir / "folder").string();
  const std::string file = (dir / "words.txt").string();
  std::ofstream(file) << "word\n";

  EXPECT_EQ(FirstExistingFile({missing, folder, file, missing}), file);
  // With no usable file the first candidate comes back, here the missing one, not the folder that
  // does exist.
  EXPECT_EQ(FirstExistingFile({missing, folder}), missing);
  EXPECT_EQ(FirstExistingFile({}), "");
}

TEST(WordListLocationTest, LooksInTheCurrentFolderThenBesideTheProgramThenTheDataFolder) {
  const std::vector<std::string> candidates = DefaultWordFileCandidates();
  ASSERT_EQ(candidates.size(), 3u);
  EXPECT_EQ(candidates[0], "QuenvarWrds.txt");
  // The test program is its own executable here, so the second candidate must lie in the folder it
  // was built into.
  EXPECT_EQ(fs::path(candidates[1]).parent_path(), fs::path(QUENVAR_TEST_BINARY_DIR));
  EXPECT_EQ(fs::path(candidates[2]).filename(), "QuenvarWrds.txt");
  EXPECT_TRUE(fs::path(candidates[2]).is_absolute());
}

}  // namespace
}  // namespace quenvar
