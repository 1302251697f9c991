#include "enchant/speller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quenvar {
namespace {

Speller SmallSpeller() {
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText(
      "hello\nhelp\nhelm\nheld\nhell\nhallo\nhollow\nhero\nhelot\nhelix\nhelios\nhelve\n"
      "heal\nheap\nhear\n"
      "world\nwell\nknown\nwell-known\ndon't\nParis\ncaf\xc3\xa9\nthe\n");
  return Speller(std::move(dictionary), WeightSet{});
}

TEST(SpellerTest, AWordIsAnEntryOrItsRunsOfLettersAreEntries) {
  const Speller speller = SmallSpeller();
  const struct {
    const char* word;
    bool correct;
  } cases[] = {
      {"hello", true},
      {"HeLLo", true},       // the look-up ignores letter case
      {"paris", true},
      {"helo", false},
      {"don't", true},       // an entry with an apostrophe
      {"dont", false},
      {"well-known", true},  // an entry
      {"known-well", true},  // each run is one
      {"hello's", false},    // "s" is no entry
      {"well-knwn", false},
      {"hello--world", true},
      {"-hello", true},
      {"caf\xc3\xa9", true},  // bytes above 127 in an entry
      {"caf", false},
      {"caf\xe9", false},     // "caf" is the only run, and no entry
      {"123", true},          // nothing to misspell
      {"h3llo", false},
      {"", false},
      {"hello world", true},
  };
  for (const auto& c : cases) EXPECT_EQ(speller.Check(c.word), c.correct) << c.word;
}

TEST(SpellerTest, AcceptedWordsAreCorrectUntilForgotten) {
  Speller speller = SmallSpeller();
  EXPECT_FALSE(speller.Check("Quenvar"));
  speller.Accept("Quenvar");
  speller.Accept("x-ray's");
  EXPECT_TRUE(speller.Check("Quenvar"));
  EXPECT_TRUE(speller.Check("x-ray's"));
  EXPECT_FALSE(speller.Check("quenvar")) << "as Enchant's own lists, byte for byte";
  speller.Forget("Quenvar");
  speller.Forget("hello");
  EXPECT_FALSE(speller.Check("Quenvar"));
  EXPECT_TRUE(speller.Check("hello")) << "forgetting never removes an entry";
}

TEST(SpellerTest, SuggestionsAreTheBestTenSpelledAsListedWithoutTheWordItself) {
  const Speller speller = SmallSpeller();
  const struct {
    const char* word;
    std::vector<std::string> first;  // the first suggestions, in order
    size_t count;
  } cases[] = {
      {"helo", {"hello"}, 10},  // thirteen candidates
      {"pari", {"Paris"}, 1},
      {"paris", {"Paris"}, 1},           // a correction of case only
      {"Paris", {}, 0},                  // the word itself
      {"hello", {}, 0},
      {"", {}, 0},
      {"zzzz", {}, 0},                   // no candidate at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const std::vector<std::string> suggestions = speller.Suggest(c.word);
    EXPECT_EQ(suggestions.size(), c.count);
    ASSERT_GE(suggestions.size(), c.first.size());
    EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), suggestions.begin()));
    EXPECT_EQ(std::count(suggestions.begin(), suggestions.end(), std::string(c.word)), 0);
  }
}

}  // namespace
}  // namespace quenvar
