#include "lsp/joined_words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quenvar::lsp {
namespace {

TEST(JoinedWordsTest, TwoKnownWordsWrittenTogetherInOneCase) {
  const std::set<std::string> known = {"typed", "array", "TYPED", "ARRAY", "Typed", "client", "data", "the", "a",
                                       "cat", "cats", "hat"};
  const auto takes = [&](std::string_view word) { return known.contains(std::string(word)); };
  const struct {
    const char* word;
    bool joined;
  } cases[] = {
      {"typedarray", true}, {"TYPEDARRAY", true}, {"Typedarray", true}, {"clientdata", true},
      {"catshat", true},    {"cathat", true},     // the first cut that works counts
      {"typedArray", false},  // a case change cuts it before this rule sees it
      {"tYPEDARRAY", false}, {"thecat", true},   {"acat", false},   // "a" is too short a part
      {"typedarrays", false}, {"typedaray", false}, {"", false},     {"array", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTwoKnownWordsJoined(c.word, takes), c.joined) << c.word;
}

TEST(JoinedWordsTest, APluralInSOfAKnownWord) {
  const std::set<std::string> known = {"pathname", "ARGV", "church", "dictionary", "index", "has", "the"};
  const auto takes = [&](std::string_view word) { return known.contains(std::string(word)); };
  const struct {
    const char* word;
    bool plural;
  } cases[] = {
      {"pathnames", true},    {"ARGVS", true},     {"pathnamess", false}, {"pathname", false},
      {"churchs", false},     {"dictionarys", false}, {"indexs", false},  // they take -es, -ies
      {"hass", false},        {"thes", false},     // a stem ending in s, and one too short
      {"pathnamez", false},   {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPluralOfKnownWord(c.word, takes), c.plural) << c.word;
}

}  // namespace
}  // namespace quenvar::lsp
