/*
 * Loads a three-word list through LoadSpellerWords and checks where the ranking data comes from,
 * which warnings a load leaves, when an index file is kept and how an unreadable list fails. The
 * fixture points XDG_CACHE_HOME at a temporary folder before a test body runs, so IndexFiles looks
 * at a cache of the test's own. Load empties the warnings first, so they describe the latest load
 * and not the ones before it.
 */
#include "speller/speller_words.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_bytes.h"
#include "testing/scoped_variable.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

/// A list in a folder of its own, and index files in a cache folder of the
/// test's own.
class SpellerWordsTest : public testing::Test {
 protected:

  /// Loads `files`, with the warnings it gave.
  std::shared_ptr<const SpellerWords> Load(const WordFiles& files) {
    warnings_.clear();
    return LoadSpellerWords(files, {}, warnings_);
  }
  size_t IndexFiles() const {
    size_t count = 0;
    std::error_code error;
    // With the error_code overload a missing folder gives the end iterator, so the count is 0
    // instead of an exception.
    for (fs::directory_iterator file(cache_.path() / "quenvar", error), end; !error && file != end; ++file) {
      count += file->path().extension() == ".index";
    }
    return count;
  }

  TempDir cache_;
  // Must stay below cache_, whose path it reads: members are initialised in the order they are
  // declared.
  const test_support::ScopedVariable cache_folder_{"XDG_CACHE_HOME", cache_.path().string()};
  TempDir folder_;
  TempDir elsewhere_;
  // The tests address entries by position: 0 is "hello", 1 is "help", 2 is "shit".
  const std::string words_ = folder_.WriteFile("list.txt", "hello\nhelp\nshit\n");
  std::vector<std::string> warnings_;
};

TEST_F(SpellerWordsTest, TheRankingDataIsFoundBesideTheListUnlessNamed) {
  folder_.WriteFile("QuenvarWrds.freq", "hello\t100\n");
  folder_.WriteFile("QuenvarNeverSuggest.txt", "shit\n");
  const std::string named_frequencies = elsewhere_.WriteFile("named.freq", "help\t50\n");
  const std::string named_never = elsewhere_.WriteFile("never.txt", "help\n");

  auto beside = Load({.words = words_});
  EXPECT_EQ(warnings_, std::vector<std::string>{});
  EXPECT_EQ(beside->Data().frequencies.Of(0), 100);
  EXPECT_EQ(beside->Data().frequencies.Of(1), 0);
  EXPECT_TRUE(beside->Data().never_suggest.Contains(2));

  // The files beside the list are still there, so the 0 for "hello" shows that a named file
  // replaces the one beside the list instead of adding to it.
  auto named = Load({.words = words_, .frequencies = named_frequencies, .never_suggest = named_never});
  EXPECT_EQ(named->Data().frequencies.Of(0), 0);
  EXPECT_EQ(named->Data().frequencies.Of(1), 50);
  EXPECT_TRUE(named->Data().never_suggest.Contains(1));
  EXPECT_FALSE(named->Data().never_suggest.Contains(2));
}

TEST_F(SpellerWordsTest, MissingRankingDataIsAWarningNamingTheFileLookedFor) {
  const auto words = Load({.words = words_});
  EXPECT_EQ(words->Dictionary().WordCount(), 3u);
  ASSERT_EQ(warnings_.size(), 2u);
  // The order of the warnings is part of the check: first the frequencies, then the never-suggest
  // list.
  EXPECT_NE(warnings_[0].find((folder_.path() / "QuenvarWrds.freq").string()), std::string::npos) << warnings_[0];
  EXPECT_NE(warnings_[1].find((folder_.path() / "QuenvarNeverSuggest.txt").string()), std::string::npos)
      << warnings_[1];

  (void)Load({.words = words_, .ranked = false});
  EXPECT_EQ(warnings_, std::vector<std::string>{}) << "no ranking, no ranking data read";
}

TEST_F(SpellerWordsTest, TheIndexIsKeptUnlessAskedNotTo) {
  (void)Load({.words = words_, .keep_index = false, .ranked = false});
  EXPECT_EQ(IndexFiles(), 0u);
  (void)Load({.words = words_, .ranked = false});
  EXPECT_EQ(IndexFiles(), 1u);
  EXPECT_EQ(Load({.words = words_, .ranked = false})->Dictionary().WordCount(), 3u) << "read back from the index";
}

TEST_F(SpellerWordsTest, AListThatCannotBeReadIsAnError) {
  const std::string missing = (folder_.path() / "missing.txt").string();
  try {
    (void)Load({.words = missing});
    // Reached only when the load returns, since a throw goes straight to the handler.
    ADD_FAILURE() << "no error";
  } catch (const FileOpenError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file " + missing);
  }
}

}  // namespace
}  // namespace quenvar
