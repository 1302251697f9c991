/*
 * Checks when two requests for a word list get the very same object and when they get separate
 * loads. Pointers are compared, so equal contents do not count as shared. The cache holds its
 * loads weakly, so a test keeps the first result in a variable while it asks again. The index
 * files that loading writes go to a scratch cache folder.
 */
#include "speller/shared_speller_words.h"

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
  /// The words of `file`, as the language server reads them.
  std::shared_ptr<const SpellerWords> Shared(const std::string& file, const WordReading& reading = {}) {
    std::vector<std::string> warnings;
    return SharedSpellerWords({.words = file}, reading, warnings);
  }

  // Declared before the variable that takes its path, and so destroyed after it.
  TempDir cache_;
  const test_support::ScopedVariable cache_folder_{"XDG_CACHE_HOME", cache_.path().string()};
  TempDir folder_;
};

TEST_F(SharedSpellerWordsTest, OneLoadServesEveryHolderOfTheSameFile) {
  const std::string words = folder_.WriteFile("words.txt", "hello\ncaf\xc3\xa9\n");
  fs::create_symlink(words, folder_.path() / "link.txt");
  fs::create_hard_link(words, folder_.path() / "hard.txt");
  const std::string copy = folder_.WriteFile("copy.txt", "hello\ncaf\xc3\xa9\n");

  // Held to the end of the test: if it were dropped, the next call would load anew and the
  // comparisons would say nothing about sharing.
  const auto first = Shared(words);
  EXPECT_EQ(Shared(words), first);
  // The key is made from stat, which follows a symbolic link to its target; a hard link has the
  // same inode to begin with.
  EXPECT_EQ(Shared((folder_.path() / "link.txt").string()), first);
  EXPECT_EQ(Shared((folder_.path() / "hard.txt").string()), first);
  EXPECT_NE(Shared(copy), first) << "another file, however alike";
  // The letters and the case rule are part of the key, so one file read under two rules is loaded
  // twice.
  EXPECT_NE(Shared(words, {&AsciiLetters(), CaseRule::kTypedCases}), first) << "read another way";
  std::vector<std::string> warnings;
  EXPECT_NE(SharedSpellerWords({.words = words, .ranked = false}, {}, warnings), first) << "without the ranking's data";
  const auto in_context = SharedSpellerWords({.words = words, .with_context = true}, {}, warnings);
  EXPECT_NE(in_context, first) << "with the context model";
  EXPECT_EQ(first->Context(), nullptr);
  EXPECT_EQ(SharedSpellerWords({.words = words, .with_context = true}, {}, warnings), in_context);
  // The model is compared by the name given, so another name means another load whether or not
  // that model can be read.
  EXPECT_NE(SharedSpellerWords({.words = words, .with_context = true, .context_model = "my.model"}, {}, warnings),
            in_context)
      << "another model";
  EXPECT_EQ(first->Dictionary().WordCount(), 2u);
}

TEST_F(SharedSpellerWordsTest, EveryHolderHearsTheLoadsWarnings) {
  const std::string words = folder_.WriteFile("words.txt", "hello\n");
  // Lies beside the list under the name looked for by default; its count does not parse, which
  // gives the load something to warn of.
  folder_.WriteFile("QuenvarWrds.freq", "hello\tnot a number\n");
  std::vector<std::string> first, second;
  const auto held = SharedSpellerWords({.words = words}, {}, first);
  // No second load runs here, so the warnings in `second` are those stored with the first.
  EXPECT_EQ(SharedSpellerWords({.words = words}, {}, second), held);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(second, first);
}

TEST_F(SharedSpellerWordsTest, AChangedFileIsLoadedAgain) {
  const std::string words = folder_.WriteFile("words.txt", "hello\n");
  const auto before = Shared(words);
  // Grows the list from 6 bytes to 12, so its identity differs by size even if both writes bear
  // the same time.
  folder_.WriteFile("words.txt", "hello\nworld\n");
  const auto after = Shared(words);
  EXPECT_NE(after, before);
  EXPECT_EQ(after->Dictionary().WordCount(), 2u);
  EXPECT_EQ(before->Dictionary().WordCount(), 1u) << "a holder keeps what it had";
}

TEST_F(SharedSpellerWordsTest, TheIndexIsKeptAsTheCommandLineKeepsIt) {
  const std::string words = folder_.WriteFile("words.txt", "hello\nworld\n");
  (void)Shared(words);
  size_t index_files = 0;
  for (const auto& file : fs::directory_iterator(cache_.path() / "quenvar")) {
    index_files += file.path().extension() == ".index";
  }
  EXPECT_EQ(index_files, 1u);
  // The stat before the look-up fails, so this throws without starting a load.
  EXPECT_THROW((void)Shared((folder_.path() / "missing.txt").string()), FileOpenError);
}

}  // namespace
}  // namespace quenvar
