/*
 * Checks the speller from outside: which words it takes as right, and what it suggests and in what
 * order. The word lists are small texts loaded in memory, so expected results can be worked out by
 * hand. Some tests pass weights of their own, because the order of suggestions depends on them as
 * much as on the words.
 */
#include "speller/speller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenvar {
namespace {

/// A speller over `list`, with `frequencies` and `never` as its ranking data.
Speller SpellerOver(std::string_view list, std::string_view frequencies = "", std::string_view never = "",
                    const SettingsWeights& weights = {}) {
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText(list);
  // Both parts are looked up against the dictionary, so they must be built before the next line
  // moves it away.
  RankingData data{WordFrequencies::FromText(dictionary, frequencies), NeverSuggestList::FromText(dictionary, never)};
  return Speller(std::make_shared<const SpellerWords>(std::move(dictionary), std::move(data)), weights);
}

std::vector<std::string> Texts(const std::vector<CasedSuggestion>& suggestions) {
  std::vector<std::string> texts;
  for (const CasedSuggestion& suggestion : suggestions) texts.push_back(suggestion.text);
  return texts;
}

TEST(SpellerTest, AWordIsRightWhenTheListHoldsItInAnyCaseOfAToZ) {
  // Lower-case "paris" is right because the default reading ignores the case of A to Z. The two
  // bytes of "é" and "É" differ outside that range, so "CAFÉ" does not match "café". "helo's"
  // fails because the word before the clitic is itself wrong.
  const Speller speller = SpellerOver("hello\nParis\ncaf\xc3\xa9\n");
  const struct {
    const char* word;
    bool right;
  } cases[] = {
      {"hello", true},  {"HeLLo", true},  {"Paris", true}, {"paris", true},
      {"caf\xc3\xa9", true}, {"CAF\xc3\x89", false},  // the list's look-up knows A to Z alone
      {"helo", false},  {"helo's", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(speller.IsRight(c.word), c.right) << c.word;
}

TEST(SpellerTest, PossessivesContractionsAndVocabulariesAreRightButNeverSuggested) {
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText("nation\nit\nis\nthere\nrun\nParis\n");
  const auto words = std::make_shared<const SpellerWords>(std::move(dictionary), RankingData{}, WordReading{});
  // The second vocabulary opens with the line that makes its case count, so "RUNTIME" is right by
  // the first one but "kowalski" is wrong by the second. "nations'" is wrong too, as only "nation"
  // is listed.
  const Vocabularies accepted = {std::make_shared<const Vocabulary>("runtime\n"),
                                 std::make_shared<const Vocabulary>(std::string(kTypedCaseLine) + "\nKowalski\n")};
  const Speller speller(words, {}, accepted);
  const struct {
    const char* word;
    bool right;
  } cases[] = {
      {"nation's", true},   {"nations'", false},  {"NATION'S", true},  {"it's", true},
      {"isn't", true},      {"isn\xe2\x80\x99t", true},  {"there\xca\xbcll", true}, {"Paris's", true},
      {"runtime", true},    {"runtime's", true},  {"RUNTIME", true},   {"runtim", false},
      {"Kowalski", true},   {"kowalski", false},  {"Kowalski's", true}, {"natoin's", false},
      {"bogus", false},     {"bogus's", true},    // only with the user's word below
  };
  // Stands for a user's accepted words; "bogus's" is right through it as well, since the clitic
  // rule asks the same sources about "bogus".
  const AlsoRight users = [](std::string_view word) { return word == "bogus"; };
  for (const auto& c : cases) {
    const bool needs_user = std::string_view(c.word).starts_with("bogus");
    EXPECT_EQ(speller.IsRight(c.word, users), c.right || needs_user) << c.word;
    // Without the predicate both forms must be wrong, which shows that nothing else accepts them.
    if (needs_user) {
      EXPECT_FALSE(speller.IsRight(c.word)) << c.word;
    }
  }
  EXPECT_FALSE(speller.IsListed("runtime")) << "a vocabulary's word is no entry of the list";
  // "runtime" is one letter away from "runtme", yet it stays out, as suggestions come from the
  // list's entries alone.
  for (const CasedSuggestion& suggestion : speller.Suggest("runtme", 10)) EXPECT_NE(suggestion.text, "runtime");
}

TEST(SpellerTest, SuggestionsAreRankedAndComeInTheTypedCase) {
  // By score alone tech comes before the; how often the is used puts it first.
  const Speller speller =
      SpellerOver("tech\nthe\nthesis\nthis\nshits\n", "the\t124\nthis\t112\nthesis\t45\ntech\t40\n",
                  "shits\n", {{225, 12, -10, 241, 51, 256, 198, 47, 36, 297, 72}, {4, 1000, 25}, {}});
  // "the" has a count of 124 against 40 for "tech".
  EXPECT_EQ(Texts(speller.Suggest("teh", 2)), (std::vector<std::string>{"the", "tech"}));
  EXPECT_EQ(Texts(speller.Suggest("Teh", 2)), (std::vector<std::string>{"The", "Tech"}));
  EXPECT_EQ(Texts(speller.Suggest("TEH", 2)), (std::vector<std::string>{"THE", "TECH"}));
  // RankedEntries leaves out the typed-case step that Suggest ends with, so "TEH" still gives
  // "the".
  EXPECT_EQ(speller.RankedEntries("TEH", 2).front().text, "the") << "entries stay as listed";
  // The word is an entry of the list, so only the never-suggest data keeps it out.
  for (const CasedSuggestion& suggestion : speller.Suggest("thiss", 10)) EXPECT_NE(suggestion.text, "shits");

}

TEST(SpellerTest, TheRankedCandidatesCarryTheirFeaturesAndFollowTheWeights) {
  // "wrld" becomes "world" by one insertion but needs two edits to become "word", so the default
  // weights put "world" first although "word" has the higher count.
  const Speller by_distance = SpellerOver("word\nworld\n", "word\t100\nworld\t90\n");
  const std::vector<RankedCandidate> ranked = by_distance.Rank("wrld", kRankedCandidates);
  ASSERT_EQ(ranked.size(), 2u);
  EXPECT_EQ(ranked[0].suggestion.text, "world");
  EXPECT_EQ(ranked[0].edit_distance, 1u);
  EXPECT_EQ(ranked[0].frequency, 90);
  const Speller by_frequency =
      SpellerOver("word\nworld\n", "word\t100\nworld\t90\n", "", {{}, {20, 12000, 1000000}, {}});
  // The same list and counts under other weights turn the order round: the count of 100 now beats
  // the closer spelling.
  EXPECT_EQ(by_frequency.Rank("wrld", 1).front().suggestion.text, "word");
  // A ranker used directly is handed the weights with each call, and the speller's own must give
  // the same order.
  EXPECT_EQ(by_frequency.Ranker().Suggest("wrld", 1, by_frequency.Weights(), by_frequency.Ranking()).front().text,
            "word");
}

}  // namespace
}  // namespace quenvar
