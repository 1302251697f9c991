#include "speller/vocabulary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testing/temp_dir.h"

namespace quenvar {
namespace {

using test_support::TempDir;

TEST(VocabularyTest, ItListsOneWordALineAndSkipsItsHeader) {
  const Vocabulary vocabulary("# Vocabulary 'x'\r\n\r\n  runtime \r\ngetattr\nOpenSSL\nruntime\n#comment\n");
  EXPECT_EQ(vocabulary.Size(), 3u) << "a word listed twice counts once";
  EXPECT_FALSE(vocabulary.TypedCaseOnly());
  EXPECT_FALSE(vocabulary.Holds("comment", true, AsciiLetters()));
  EXPECT_FALSE(vocabulary.Holds("#comment", true, AsciiLetters()));
  EXPECT_FALSE(vocabulary.Holds("", true, AsciiLetters()));
}

TEST(VocabularyTest, ItsWordsFollowTheCheckersCaseRuleUnlessItAsksForTypedCases) {
  const Vocabulary trade("runtime\nOpenSSL\n");
  const Vocabulary names(std::string(kTypedCaseLine) + "\nKowalski\n");
  EXPECT_TRUE(names.TypedCaseOnly());
  const struct {
    const Vocabulary& vocabulary;
    const char* word;
    bool any_case;
    bool held;
  } cases[] = {
      {trade, "runtime", false, true},  {trade, "Runtime", false, true},  {trade, "RUNTIME", false, true},
      {trade, "rUNtime", false, false}, {trade, "rUNtime", true, true},   {trade, "openssl", false, false},
      {trade, "openssl", true, true},   {trade, "OPENSSL", false, true},  {trade, "runtim", true, false},
      {names, "Kowalski", true, true},  {names, "KOWALSKI", true, true},  {names, "kowalski", true, false},
      {names, "kowalski", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.vocabulary.Holds(c.word, c.any_case, AsciiLetters()), c.held) << c.word << " " << c.any_case;
  }
}

TEST(VocabularyTest, AFileIsReadOnceWhileUnchangedAndAgainOnceChanged) {
  const TempDir folder;
  const std::string path = folder.WriteFile("trade.txt", "runtime\n");
  const auto first = SharedVocabulary(path);
  EXPECT_EQ(SharedVocabulary(path), first);
  EXPECT_TRUE(first->Holds("runtime", true, AsciiLetters()));
  {
    std::ofstream(path, std::ios::app) << "getattr\n";
  }
  const auto changed = SharedVocabulary(path);
  EXPECT_NE(changed, first);
  EXPECT_TRUE(changed->Holds("getattr", true, AsciiLetters()));
  EXPECT_THROW(SharedVocabulary((folder.path() / "missing.txt").string()), FileOpenError);
}

}  // namespace
}  // namespace quenvar
