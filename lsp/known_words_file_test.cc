#include "lsp/known_words_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "testing/temp_dir.h"

namespace quenvar::lsp {
namespace {

using test_support::ReadText;
using test_support::TempDir;

TEST(KnownWordsFileTest, ParsesOneWordALine) {
  EXPECT_EQ(ParseWordsText("# comment\n  Quenvar \r\n\nsmple\n"),
            (std::unordered_set<std::string>{"QUENVAR", "SMPLE"}));
}

TEST(KnownWordsFileTest, AddingKeepsOtherLinesAndTheirOrder) {
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "smple\n"},
      {"", "smple\n"},
      {"zeta\n# mine\nalpha", "zeta\n# mine\nalpha\nsmple\n"},
      {"zeta\nSMPLE\nalpha\n", "zeta\nSMPLE\nalpha\n"},  // already there
  };
  for (const auto& [old_text, expected] : cases) EXPECT_EQ(WithWordAdded(old_text, "smple"), expected);
}

TEST(KnownWordsFileTest, AddsToAFileInFoldersThatDoNotExistYet) {
  TempDir dir;
  const std::string path = (dir.path() / "a" / "b" / "words").string();
  ASSERT_TRUE(AddWordToFile(path, "frst"));
  ASSERT_TRUE(AddWordToFile(path, "scnd"));
  ASSERT_TRUE(AddWordToFile(path, "FRST"));
  EXPECT_EQ(ReadText(path), "frst\nscnd\n");
  EXPECT_FALSE(AddWordToFile("", "x"));
}

TEST(KnownWordsFileTest, SeesChangesMadeOutside) {
  TempDir dir;
  KnownWordsFile file;
  file.SetPath((dir.path() / "words").string());
  EXPECT_FALSE(file.Refresh());  // missing, and nothing known
  EXPECT_FALSE(file.Contains("ONE"));
  dir.WriteFile("words", "one\n");
  EXPECT_TRUE(file.Refresh());
  EXPECT_TRUE(file.Contains("ONE"));
  EXPECT_FALSE(file.Refresh());
  dir.WriteFile("words", "one\ntwo\n");  // the size changes even within one time stamp tick
  EXPECT_TRUE(file.Refresh());
  EXPECT_TRUE(file.Contains("TWO"));
  std::filesystem::remove(dir.path() / "words");
  EXPECT_TRUE(file.Refresh());
  EXPECT_FALSE(file.Contains("ONE"));
}

}  // namespace
}  // namespace quenvar::lsp
