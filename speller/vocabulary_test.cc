/*
 * Checks how Vocabulary parses its text, which letter cases Holds accepts, and how
 * SharedVocabulary shares a file. Hand-picked cases come first; then random words are compared
 * with LiterallyHolds, a plain scan that uses neither filter nor sorting and so can expose
 * mistakes in both.
 */
#include "speller/vocabulary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testing/temp_dir.h"

namespace quenvar {
namespace {

using test_support::TempDir;

TEST(VocabularyTest, ItListsOneWordALineAndSkipsItsHeader) {
  // Covers CRLF endings, a blank line, outer spaces, a repeated word and `#` lines at both ends;
  // what remains is "runtime", "getattr" and "OpenSSL".
  const Vocabulary vocabulary("# Vocabulary 'x'\r\n\r\n  runtime \r\ngetattr\nOpenSSL\nruntime\n#comment\n");
  EXPECT_EQ(vocabulary.Size(), 3u) << "a word listed twice counts once";
  EXPECT_FALSE(vocabulary.TypedCaseOnly());
  EXPECT_FALSE(vocabulary.Holds("comment", true, AsciiLetters()));
  // Even the exact text of a `#` line is not found, because such lines are never stored as words.
  EXPECT_FALSE(vocabulary.Holds("#comment", true, AsciiLetters()));
  EXPECT_FALSE(vocabulary.Holds("", true, AsciiLetters()));
}

TEST(VocabularyTest, ItsWordsFollowTheCheckersCaseRuleUnlessItAsksForTypedCases) {
  const Vocabulary trade("runtime\nOpenSSL\n");
  // The header line outranks the caller's any_case, which is why "kowalski" is refused below even
  // when any case is allowed.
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

/// The literal rule: some listed word is `word` in any case of A to Z
/// (where allowed), or as listed, with its first letter raised, or in capitals.
/// The test's words hold only letters and apostrophes.
bool LiterallyHolds(const std::vector<std::string>& listed, bool typed_only, const std::string& word, bool any_case) {
  const auto upper = [](std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return text;
  };
  for (const std::string& entry : listed) {
    // Only entries with the same capitals can match under either rule, so the spellings are
    // compared after this.
    if (upper(entry) != upper(word)) continue;
    std::string raised = entry;  // its first letter raised, apostrophes before it kept ("'Twas")
    const size_t first_letter = raised.find_first_not_of('\'');
    // For "'aB" the first letter is at 1, giving "'AB"; an entry of apostrophes alone has no
    // letter and stays as it is.
    if (first_letter != std::string::npos) raised[first_letter] = upper(raised.substr(first_letter, 1))[0];
    if ((any_case && !typed_only) || word == entry || word == raised || word == upper(entry)) return true;
  }
  return false;
}

TEST(VocabularyTest, ItHoldsWhatTheLiteralRuleHolds) {
  // A fixed seed gives the same words on every run, so a failure can be repeated.
  unsigned seed = 28;
  const auto next = [&seed](unsigned bound) {
    seed = seed * 1103515245u + 12345u;
    // The lowest bits of such a generator repeat after very few steps, so they are shifted out
    // before the remainder is taken.
    return (seed >> 8) % bound;
  };
  // Few letters and lengths of 1 to 4 make near misses common: ignoring case there are 3 + 9 + 27
  // + 81 = 120 different words, against 40 listed.
  const std::string letters = "aAbB'";
  const auto random_word = [&] {
    std::string word;
    for (unsigned length = 1 + next(4); length > 0; --length) word += letters[next(letters.size())];
    return word;
  };
  for (const bool typed_only : {false, true}) {
    std::vector<std::string> listed;
    std::string text = typed_only ? std::string(kTypedCaseLine) + "\n" : "";
    for (int i = 0; i < 40; ++i) {
      listed.push_back(random_word());
      text += listed.back() + "\n";
    }
    const Vocabulary vocabulary(text);
    for (int i = 0; i < 2000; ++i) {
      const std::string word = random_word();
      for (const bool any_case : {false, true}) {
        // No random word holds a space or `#`, so parsing keeps each one as listed and both sides
        // work from the same words.
        ASSERT_EQ(vocabulary.Holds(word, any_case, AsciiLetters()), LiterallyHolds(listed, typed_only, word, any_case))
            << word << " any case " << any_case << " typed only " << typed_only << " in\n" << text;
      }
    }
  }
}

TEST(VocabularyTest, AFileIsReadOnceWhileUnchangedAndAgainOnceChanged) {
  const TempDir folder;
  const std::string path = folder.WriteFile("trade.txt", "runtime\n");
  const auto first = SharedVocabulary(path);
  // `first` is still held here, which is what lets the second call return the same object.
  EXPECT_EQ(SharedVocabulary(path), first);
  EXPECT_TRUE(first->Holds("runtime", true, AsciiLetters()));
  {
    // The temporary stream closes at the end of this statement, so the longer file, 16 bytes
    // instead of 8, is on disk before the next call examines it.
    std::ofstream(path, std::ios::app) << "getattr\n";
  }
  const auto changed = SharedVocabulary(path);
  EXPECT_NE(changed, first);
  EXPECT_TRUE(changed->Holds("getattr", true, AsciiLetters()));
  EXPECT_THROW(SharedVocabulary((folder.path() / "missing.txt").string()), FileOpenError);
}

}  // namespace
}  // namespace quenvar
