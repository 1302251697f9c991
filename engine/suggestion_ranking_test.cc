/*
 * Checks the ranking stage in three ways: typed words with known answers over small dictionaries,
 * the value arithmetic at the ends of its range, and random rounds against a slow model. The
 * fixture loads a dictionary first, then reads the frequencies and the never-suggest list against
 * it, and its helper puts a ranker over the three. Expected orders come from recognition's own
 * candidates where possible, so these tests judge the re-ordering and filtering and not the
 * recognition scores.
 */
#include "engine/suggestion_ranking.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/edit_distance.h"
#include "engine/never_suggest.h"
#include "engine/testing/literal_ranking.h"
#include "engine/text.h"
#include "engine/word_frequencies.h"

namespace quenvar {
namespace {

// Copies the texts in order, so that one EXPECT_EQ compares a whole ranking and a failure prints
// the words.
std::vector<std::string> Texts(const std::vector<Suggestion>& suggestions) {
  std::vector<std::string> texts;
  for (const Suggestion& suggestion : suggestions) texts.emplace_back(suggestion.text);
  return texts;
}

class SuggestionRankingTest : public ::testing::Test {
 protected:
  SuggestionRankingTest() {
    dictionary_.LoadWordsFromText("tech\nthe\nthesis\nthis\nshits\nhits\nthistle\n");
    frequencies_ = WordFrequencies::FromText(dictionary_, "the\t124\nthis\t112\nthesis\t45\n");
    never_ = NeverSuggestList::FromText(dictionary_, "shits\n");
  }

  // Makes a fresh ranker for each call; it only refers to the fixture's three members, which
  // outlive it.
  std::vector<std::string> Ranked(std::string_view word, size_t count,
                                  const RankingWeights& ranking = RankingWeights{}) const {
    return Texts(SuggestionRanker(dictionary_, frequencies_, never_)
                     .Suggest(word, count, WeightSet{}, ranking));
  }

  QuenvarClass dictionary_;
  WordFrequencies frequencies_;
  NeverSuggestList never_;
};

// "tech" and "the" are both one slip from "teh", an insertion and a swap, so the distance term
// cannot separate them. The score gap and the frequency must: "the" has 124, while "tech" is not
// in the frequency text at all.
TEST_F(SuggestionRankingTest, SwapsAndCommonWordsComeFirst) {
  EXPECT_EQ(Ranked("teh", 1), std::vector<std::string>{"the"});
  EXPECT_EQ(Ranked("Thiss", 1), std::vector<std::string>{"this"});
  // The stage only re-orders: a count beyond the candidates gets them all.
  EXPECT_EQ(Ranked("thiss", 100).size(), dictionary_.Suggest("thiss", 100, WeightSet{}).size() - 1);
}

// With these weights each value is 0 and the tie rule alone decides the order. The fourth weight
// is not given, but no entry of the fixture has a capital, so its term is 0 too.
TEST_F(SuggestionRankingTest, ZeroWeightsKeepRecognitionsOrder) {
  const RankingWeights none{0, 0, 0};
  std::vector<std::string> expected = Texts(dictionary_.Suggest("thiss", 7, WeightSet{}));
  // The ranker drops this entry because the typed word is another one; recognition still returns
  // it.
  std::erase(expected, "shits");
  EXPECT_EQ(Ranked("thiss", 7, none), expected);
}

TEST(SuggestionRankingCaseTest, ACapitalTheWordLacksCostsCapitals) {
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText("Edith\nwith\n");
  const WordFrequencies frequencies = WordFrequencies::FromText(dictionary, "Edith\t40\nwith\t40\n");
  const NeverSuggestList never;
  const SuggestionRanker ranker(dictionary, frequencies, never);
  auto first = [&](std::string_view word, int32_t capitals) {
    // A score gap weight of 0 leaves recognition's score to break ties only. For "eith" both
    // entries are one slip away with frequency 40, so each value is 25 * 40 - 1000 * 1 = 0 before
    // the capitals term; a weight of 1000 then puts "Edith" at -1000, below "with".
    const RankingWeights ranking{0, 1000, 25, capitals};
    return std::string(ranker.Suggest(word, 1, WeightSet{}, ranking).front().text);
  };
  EXPECT_EQ(first("eith", 0), "Edith");   // the first letter's bonus wins
  EXPECT_EQ(first("eith", 1000), "with");  // a name's capital, not typed, costs
  EXPECT_EQ(first("Eith", 1000), "Edith");  // a typed capital asks for none
  // The flag is a feature of the word and the entry, so it must hold under the default weights as
  // well.
  for (const RankedCandidate& candidate : ranker.Rank("eith", 2, WeightSet{}, RankingWeights{})) {
    EXPECT_EQ(candidate.unasked_capital, candidate.suggestion.text == "Edith");
  }
}

// The typed words are slips of the listed entry, which makes it a likely candidate. Typing it
// exactly, in either case, must still return it in the dictionary's spelling, and the list must
// not remove it from the dictionary.
TEST_F(SuggestionRankingTest, NeverSuggestedEntriesOnlyWhenTyped) {
  for (const char* word : {"shitz", "hhits", "thiss", "sihts"}) {
    for (const std::string& text : Ranked(word, 20)) EXPECT_NE(text, "shits") << word;
  }
  EXPECT_EQ(Ranked("SHITS", 5), std::vector<std::string>{"shits"});
  EXPECT_TRUE(dictionary_.IndexOf("shits").has_value());
}

TEST_F(SuggestionRankingTest, FeaturesOfEachCandidate) {
  const std::vector<RankedCandidate> ranked =
      SuggestionRanker(dictionary_, frequencies_, never_).Rank("teh", 5, WeightSet{}, {1, 2, 3});
  // Without this an empty ranking would pass, since the loop below would check nothing.
  ASSERT_FALSE(ranked.empty());
  // Asks for 20, as many as Rank considers for a count of 5, so that front() is the same best
  // candidate the gaps are measured from.
  const std::vector<Suggestion> found = dictionary_.Suggest("teh", 20, WeightSet{});
  for (const RankedCandidate& candidate : ranked) {
    EXPECT_EQ(candidate.score_gap, found.front().score - candidate.suggestion.score);
    EXPECT_EQ(candidate.edit_distance, literal::OsaDistance("teh", std::string(candidate.suggestion.text)));
    // Follows from the weights {1, 2, 3}, in the order score gap, edit distance, frequency; the
    // capitals term is 0 for these lower-case entries.
    EXPECT_EQ(candidate.value, 3 * candidate.frequency - candidate.score_gap - 2 * candidate.edit_distance);
  }
}

TEST(RankingValueTest, ExtremesNeitherOverflowNorWrap) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The true difference is 2^32 - 1, which the gap caps at 2^31 - 1; the reverse difference is
  // negative and becomes 0.
  EXPECT_EQ(RankedScoreGap(kMax, kMin), kMax);
  EXPECT_EQ(RankedScoreGap(kMin, kMax), 0);
  EXPECT_EQ(RankedScoreGap(10, 3), 7);
  RankedCandidate worst;
  worst.score_gap = kMax;
  worst.edit_distance = kMostEdits;
  worst.frequency = 255;
  worst.unasked_capital = true;
  // The signs are chosen so that the four terms push the same way: down here, up in the next line.
  // The gap product alone is near 2^62 in size, half of what int64_t holds, and the others must
  // fit beside it.
  const int64_t low = RankingValue(worst, {kMax, kMax, kMin, kMax});
  const int64_t high = RankingValue(worst, {kMin, kMin, kMax, kMin});
  EXPECT_LT(low, 0);
  EXPECT_GT(high, 0);
  // The factors are widened before multiplying, as the products do not fit in 32 bits.
  EXPECT_EQ(low, -int64_t{kMax} * kMax - int64_t{kMax} * kMostEdits + int64_t{kMin} * 255 - kMax);
}

// The ranker against the literal model, on random dictionaries, frequency
// files in shuffled order, never-suggest lists and weights from tame to
// extreme. Recognition's candidates are checked against their own model
// elsewhere; here both rank the same candidates.
TEST(SuggestionRankingDifferentialTest, AgreesWithTheLiteralRanking) {
  // A fixed seed gives the same rounds on each run, so a failure can be repeated.
  std::mt19937 random(2026);
  // Few letters make short words resemble each other often; A and E give some entries and typed
  // words capitals.
  const std::string letters = "abehlopstAE";
  auto word = [&](size_t longest) {
    std::string text(1 + random() % longest, ' ');
    for (char& c : text) c = letters[random() % letters.size()];
    return text;
  };
  // Draws from four bands: 0 to 49, 0 to 19999, the whole 32-bit range with negatives, and -99 to
  // 0.
  auto weight = [&] {
    switch (random() % 4) {
      case 0: return static_cast<int32_t>(random() % 50);
      case 1: return static_cast<int32_t>(random() % 20000);
      case 2: return static_cast<int32_t>(random());
      default: return -static_cast<int32_t>(random() % 100);
    }
  };
  for (int round = 0; round < 300; ++round) {
    QuenvarClass dictionary;
    std::string list;
    for (int i = 0; i < 60; ++i) list += word(7) + "\n";
    dictionary.LoadWordsFromText(list);
    literal::RankingData data;
    std::vector<std::string> frequency_lines;
    std::string never_text;
    // Goes by WordCount and not by 60, since random lines can repeat. Each draw is recorded twice,
    // in the model's data and in the text the engine reads, so both sides know the same facts; the
    // model's keys are upper-cased to make its look-up ignore case.
    for (size_t i = 0; i < dictionary.WordCount(); ++i) {
      const std::string entry(dictionary.Word(i));
      // About a third of the entries get no frequency, which covers the unknown value 0.
      if (random() % 3 != 0) {
        const int value = 1 + static_cast<int>(random() % 255);
        data.frequency[UpperCase(entry)] = value;
        frequency_lines.push_back(entry + "\t" + std::to_string(value) + "\n");
      }
      if (random() % 8 == 0) {
        data.never_suggest.insert(UpperCase(entry));
        never_text += entry + "\n";
      }
    }
    // The engine must match lines to entries by text, not by their order in the file.
    std::shuffle(frequency_lines.begin(), frequency_lines.end(), random);
    std::string frequency_text;
    for (const std::string& line : frequency_lines) frequency_text += line;
    const WordFrequencies frequencies = WordFrequencies::FromText(dictionary, frequency_text);
    const NeverSuggestList never = NeverSuggestList::FromText(dictionary, never_text);
    const RankingWeights ranking{weight(), weight(), weight(), weight()};
    data.score_gap_weight = ranking.ScoreGap;
    data.edit_distance_weight = ranking.EditDistance;
    data.frequency_weight = ranking.Frequency;
    data.capitals_weight = ranking.Capitals;
    WeightSet weights;
    // No 32-bit score lies below this, so the threshold cannot rule out a candidate.
    weights.MinimumScore = std::numeric_limits<int32_t>::min();
    const SuggestionRanker ranker(dictionary, frequencies, never);
    for (int probe = 0; probe < 10; ++probe) {
      // About one probe in ten is an entry itself, which reaches the exact look-up and the
      // exception for a typed never-suggest entry.
      const std::string typed = random() % 10 == 0 ? std::string(dictionary.Word(random() % dictionary.WordCount()))
                                                   : word(8);
      // Counts from 1 to 30 fall on both sides of kRankedCandidates, so either argument of the max
      // below can win.
      const size_t count = 1 + random() % 30;
      std::vector<literal::ScoredEntry> candidates;
      for (const Suggestion& s : dictionary.Suggest(typed, std::max(count, kRankedCandidates), weights)) {
        candidates.push_back({std::string(s.text), s.score});
      }
      ASSERT_EQ(Texts(ranker.Suggest(typed, count, weights, ranking)),
                literal::RankedEntries(typed, candidates, data, count))
          << "round " << round << " word " << typed << " count " << count << " weights "
          << ranking.ScoreGap << " " << ranking.EditDistance << " " << ranking.Frequency;
    }
  }
}

}  // namespace
}  // namespace quenvar
