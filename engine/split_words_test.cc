/*
 * Checks how SplitWords cuts and upper-cases a line, and that it adds to the caller's list.
 */
#include "engine/split_words.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quenvar {
namespace {

using namespace std::string_view_literals;

struct SplitCase {
  std::string_view line;
  std::vector<std::string> words;
};

TEST(SplitWordsTest, TakesMaximalRunsOfLettersUpperCased) {
  // The bytes @, [, ` and { lie directly beside the ranges A to Z and a to z, so a bound off by
  // one would join them to a word. The sv suffix keeps the text after the NUL.
  const SplitCase cases[] = {
      {"helo, WORLD! 42 help-me", {"HELO", "WORLD", "HELP", "ME"}},
      {"don't", {"DON", "T"}},
      {"a,,b", {"A", "B"}},
      {"\thelo\t", {"HELO"}},
      {"caf\xe9 au lait", {"CAF", "AU", "LAIT"}},
      {"@a[b`c{d", {"A", "B", "C", "D"}},
      {"ab\0cd"sv, {"AB", "CD"}},
      {"x", {"X"}},
      {"", {}},
      {"42 !!", {}},
      {"   ", {}},
  };
  for (const SplitCase& c : cases) {
    // A fresh list per case, since results would otherwise pile up.
    std::vector<std::string> words;
    SplitWords(c.line, words);
    EXPECT_EQ(words, c.words) << c.line;
  }
}

TEST(SplitWordsTest, AppendsToTheListWithoutClearingIt) {
  std::vector<std::string> words{"KEPT"};
  SplitWords("one two", words);
  EXPECT_EQ(words, (std::vector<std::string>{"KEPT", "ONE", "TWO"}));
}

}  // namespace
}  // namespace quenvar
