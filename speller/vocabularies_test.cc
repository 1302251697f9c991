/*
 * Checks how a vocabulary's name becomes a path, and that one call gathers the named files and the
 * user folder's `.txt` files while a name without a file becomes a warning.
 */
#include "speller/vocabularies.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/temp_dir.h"

namespace quenvar {
namespace {

using test_support::TempDir;

TEST(VocabulariesTest, ANameIsAFileInTheFolderBesideTheWordListAndAPathIsItself) {
  EXPECT_EQ(VocabularyPath("data/QuenvarWrds.txt", "python"), "data/vocabularies/python.txt");
  EXPECT_EQ(VocabularyPath("data/QuenvarWrds.txt", "my/words.txt"), "my/words.txt");
}

TEST(VocabulariesTest, TheNamedOnesAndEveryWordFileOfTheUsersFolderAreRead) {
  const TempDir data;
  std::filesystem::create_directories(data.path() / "vocabularies");
  std::filesystem::create_directories(data.path() / "mine");
  const std::string list = data.WriteFile("QuenvarWrds.txt", "word\n");
  data.WriteFile("vocabularies/python.txt", "getattr\n");
  data.WriteFile("vocabularies/cpp.txt", "nullptr\n");
  data.WriteFile("mine/team.txt", "hostport\n");
  data.WriteFile("mine/notes.md", "notes\n");
  std::vector<std::string> warnings;
  // No file is written for "missing", so it must give the one warning and leave no gap in the
  // result.
  const std::vector<std::string> names = {"python", "missing"};
  const Vocabularies read = LoadVocabularies(list, names, (data.path() / "mine").string(), warnings);
  ASSERT_EQ(read.size(), 2u) << "python and team.txt: cpp is not named, notes.md no word file";
  // Named vocabularies come before the user's own, so python.txt is at 0 and team.txt at 1.
  EXPECT_TRUE(read[0]->Holds("getattr", true, AsciiLetters()));
  EXPECT_TRUE(read[1]->Holds("hostport", true, AsciiLetters()));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("missing.txt"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace quenvar
