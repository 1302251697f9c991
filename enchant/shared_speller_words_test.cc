/*
 * Checks the sharing by comparing the returned pointers: equal pointers mean one load, different
 * ones a separate load. The tests write real word files into a temporary folder, since identity
 * comes from stat and not from the path's text. Loading also writes index files, so the fixture
 * points the cache variable at a folder that is its own for each test.
 */
#include "enchant/shared_speller_words.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_bytes.h"
#include "testing/scoped_variable.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

/// Index files go to a cache folder of the test's own.
class SharedSpellerWordsTest : public testing::Test {
 protected:
  TempDir cache_;
  // Must stay declared after cache_: members are built in declaration order, and this one reads
  // the path of cache_.
  const test_support::ScopedVariable cache_folder_{"XDG_CACHE_HOME", cache_.path().string()};
  TempDir folder_;
};

TEST_F(SharedSpellerWordsTest, OneLoadServesEveryHolderOfTheSameFile) {
  const std::string words = folder_.WriteFile("words.txt", "hello\ncaf\xc3\xa9\n");
  // stat follows the symbolic link, and a hard link has the inode of its target, so three paths
  // share one identity. The copy below has the same bytes but an inode of its own.
  fs::create_symlink(words, folder_.path() / "link.txt");
  fs::create_hard_link(words, folder_.path() / "hard.txt");
  const std::string copy = folder_.WriteFile("copy.txt", "hello\ncaf\xc3\xa9\n");

  const auto first = SharedSpellerWords(words);
  EXPECT_EQ(SharedSpellerWords(words), first);
  EXPECT_EQ(SharedSpellerWords((folder_.path() / "link.txt").string()), first);
  EXPECT_EQ(SharedSpellerWords((folder_.path() / "hard.txt").string()), first);
  EXPECT_NE(SharedSpellerWords(copy), first) << "another file, however alike";
  EXPECT_EQ(first->Dictionary().WordCount(), 2u);
  EXPECT_EQ(first->AlikeBeyondAscii("CAFE").size(), 1u) << "read as the provider reads words";
}

TEST_F(SharedSpellerWordsTest, AChangedFileIsLoadedAgain) {
  const std::string words = folder_.WriteFile("words.txt", "hello\n");
  const auto before = SharedSpellerWords(words);
  // The size grows from 6 to 12 bytes, so the identity differs even when both writes fall on the
  // same time stamp.
  folder_.WriteFile("words.txt", "hello\nworld\n");
  const auto after = SharedSpellerWords(words);
  EXPECT_NE(after, before);
  EXPECT_EQ(after->Dictionary().WordCount(), 2u);
  EXPECT_EQ(before->Dictionary().WordCount(), 1u) << "a holder keeps what it had";
}

TEST_F(SharedSpellerWordsTest, TheIndexIsKeptAsTheCommandLineKeepsIt) {
  const std::string words = folder_.WriteFile("words.txt", "hello\nworld\n");
  (void)SharedSpellerWords(words);
  size_t index_files = 0;
  for (const auto& file : fs::directory_iterator(cache_.path() / "quenvar")) {
    // The comparison adds 1 for an index file and 0 for anything else in the folder.
    index_files += file.path().extension() == ".index";
  }
  EXPECT_EQ(index_files, 1u);
  EXPECT_THROW((void)SharedSpellerWords((folder_.path() / "missing.txt").string()), FileOpenError);
}

}  // namespace
}  // namespace quenvar
