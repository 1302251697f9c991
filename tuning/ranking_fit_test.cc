#include "tuning/ranking_fit.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/never_suggest.h"
#include "engine/quenvar.h"
#include "engine/word_frequencies.h"

namespace quenvar {
namespace {

RankedCandidate Candidate(int64_t gap, uint32_t distance, uint8_t frequency) {
  RankedCandidate candidate;
  candidate.score_gap = gap;
  candidate.edit_distance = distance;
  candidate.frequency = frequency;
  return candidate;
}

/// A ranker over a list of `words`, with no frequencies and nothing left
/// out, and weights under which every candidate scores enough.
struct SmallRanking {
  explicit SmallRanking(std::string_view words) { dictionary.LoadWordsFromText(words); }

  QuenvarClass dictionary;
  const WordFrequencies frequencies;
  const NeverSuggestList never;
  const SuggestionRanker ranker{dictionary, frequencies, never};
  const WeightSet weights{.MinimumScore = -1000000};
};

std::vector<uint32_t> All(size_t count) {
  std::vector<uint32_t> all(count);
  std::iota(all.begin(), all.end(), 0u);
  return all;
}

TEST(RankingFitTest, RightPlaceCountsHigherValuesAndEarlierTies) {
  const RankingCase ranking_case{{Candidate(0, 1, 0), Candidate(5, 1, 0), Candidate(5, 1, 0),
                                  Candidate(9, 0, 0)},
                                 2};
  EXPECT_EQ(RightPlace(ranking_case, {1, 0, 0}), 2u);     // behind the better gap and its twin
  EXPECT_EQ(RightPlace(ranking_case, {0, 0, 0}), 2u);     // all equal: list order
  EXPECT_EQ(RightPlace(ranking_case, {1, 100, 0}), 3u);   // the nearest first
  EXPECT_EQ(RightPlace(ranking_case, {-1, 0, 0}), 2u);    // a negative weight: the widest gap first
  EXPECT_EQ(RightPlace({ranking_case.candidates, 0}, {-1, 0, 0}), 3u);
}

TEST(RankingFitTest, FitFindsTheRatiosThatPutTheRightWordFirst) {
  // The right word is one slip nearer or much more common, though it scores
  // lower; a ranking that follows the score alone gets none right.
  std::vector<RankingCase> cases;
  for (int i = 0; i < 10; ++i) {
    cases.push_back({{Candidate(0, 2, 10), Candidate(300, 1, 40)}, 1});
    cases.push_back({{Candidate(0, 1, 5), Candidate(40, 1, 120)}, 1});
    cases.push_back({{Candidate(0, 1, 50), Candidate(2000, 1, 60)}, 0});
  }
  const std::vector<uint32_t> all = All(cases.size());
  EXPECT_EQ(CountRanking(cases, all, {1, 0, 0}).top1, 10u);
  const RankingWeights fitted = FitRanking(cases, all);
  const RankingTally tally = CountRanking(cases, all, fitted);
  EXPECT_EQ(tally.cases, 30u);
  EXPECT_EQ(tally.top1, 30u) << fitted.ScoreGap << " " << fitted.EditDistance << " " << fitted.Frequency;
  EXPECT_EQ(fitted.EditDistance, 1000);
  // Only the cases asked for count.
  const std::vector<uint32_t> first_two = {0, 1};
  EXPECT_EQ(CountRanking(cases, first_two, {1, 0, 0}).cases, 2u);
}

TEST(RankingFitTest, FitWeighsCapitalsWhenTheyMislead) {
  // The right word (lower case) is rarer than a name one slip away: only a
  // penalty for the name's capital puts it first; where the name is meant
  // (far more common), a small penalty keeps it first.
  auto capitalised = [](RankedCandidate candidate) {
    candidate.unasked_capital = true;
    return candidate;
  };
  std::vector<RankingCase> cases;
  for (int i = 0; i < 10; ++i) {
    cases.push_back({{capitalised(Candidate(0, 1, 60)), Candidate(0, 1, 50)}, 1});
    cases.push_back({{capitalised(Candidate(0, 1, 120)), Candidate(0, 1, 20)}, 0});
  }
  const std::vector<uint32_t> all = All(cases.size());
  EXPECT_EQ(CountRanking(cases, all, {0, 1000, 1, 0}).top1, 10u);
  const RankingWeights fitted = FitRanking(cases, all);
  EXPECT_EQ(CountRanking(cases, all, fitted).top1, 20u) << fitted.Frequency << " " << fitted.Capitals;
  EXPECT_GT(fitted.Capitals, 0);
}

TEST(RankingFitTest, BetterMeansMoreFirstThenMoreAmongFive) {
  EXPECT_TRUE(RanksBetter({10, 5, 6, 6}, {10, 4, 9, 9}));
  EXPECT_TRUE(RanksBetter({10, 5, 6, 8}, {10, 5, 9, 7}));
  EXPECT_TRUE(RanksBetter({10, 5, 7, 8}, {10, 5, 6, 8}));
  EXPECT_FALSE(RanksBetter({10, 5, 6, 8}, {10, 5, 6, 8}));
}

TEST(RankingFitTest, CasesAreOneWordMisspellingsWithTheRightWordAmongTheCandidates) {
  const SmallRanking small("the\ntech\nthis\nthesis\nzebra\n");
  const std::vector<WordPair> pairs = {
      {"teh", "the", {}},          // a case
      {"teh tehc", "the tech", {}},  // two words: left to the whole-line figures
      {"this", "thesis", {}},      // an entry itself: nothing to rank
      {"thiss", "this", {}},       // a case
      {"qqq", "zebra", {}},        // zebra is no candidate of qqq
  };
  std::vector<uint32_t> of_pair;
  const std::vector<RankingCase> cases = RankingCases(small.ranker, pairs, small.weights, 2, of_pair);
  ASSERT_EQ(of_pair, (std::vector<uint32_t>{0, 3}));
  ASSERT_EQ(cases.size(), 2u);
  EXPECT_EQ(cases[0].candidates[cases[0].right].suggestion.text, "the");
  EXPECT_EQ(cases[1].candidates[cases[1].right].suggestion.text, "this");
  EXPECT_EQ(cases[1].candidates[cases[1].right].edit_distance, 1u);
}

TEST(RankingFitTest, FoldByFoldTheFitHeldOutBestIsChosenAndTestPairsAreNeverFitted) {
  const SmallRanking small("the\ntech\nthis\nthesis\nword\nworld\nwild\nhello\nhelp\nheld\n");
  const SuggestionRanker& ranker = small.ranker;
  const WeightSet& weights = small.weights;
  std::vector<WordPair> pairs;
  for (int i = 0; i < 4; ++i) {
    for (const auto& [misspelling, correct] : {std::pair{"teh", "the"}, {"thiss", "this"}, {"wrld", "world"},
                                               {"helo", "hello"}, {"hepl", "help"}}) {
      pairs.push_back({misspelling, correct, {}});
    }
  }
  const size_t tuned_on = pairs.size();
  std::vector<WordPair> with_test = pairs;
  with_test.push_back({"thiss", "this", {}});
  with_test.push_back({"helo", "hello", {}});
  std::vector<WordPair> other_test = pairs;
  other_test.push_back({"wrld", "world", {}});
  const RankingWeights start{7, 1000, 3};

  const RankingFolds folds = FitRankingByFolds(ranker, with_test, tuned_on, weights, start, 4, 2);
  EXPECT_EQ(folds.cases, 20u);
  EXPECT_EQ(folds.test_cases, 2u);
  ASSERT_EQ(folds.held_out.size(), 4u);
  ASSERT_TRUE(folds.chosen_fold);
  EXPECT_EQ(folds.chosen, folds.fold_weights[*folds.chosen_fold]);
  for (const RankingTally& held : folds.held_out) {
    EXPECT_EQ(held.cases, 5u);
    EXPECT_FALSE(RanksBetter(held, folds.held_out[*folds.chosen_fold]));
  }
  const RankingFolds elsewhere = FitRankingByFolds(ranker, other_test, tuned_on, weights, start, 4, 2);
  EXPECT_EQ(elsewhere.chosen, folds.chosen) << "the test pairs play no part in the fit";
  EXPECT_EQ(elsewhere.test_cases, 1u);

  std::vector<uint32_t> of_pair;
  const std::vector<RankingCase> cases = RankingCases(ranker, with_test, weights, 1, of_pair);
  const std::vector<uint32_t> test = {20, 21};
  EXPECT_EQ(folds.start_on_test.top1, CountRanking(cases, test, start).top1);
  EXPECT_EQ(folds.chosen_on_test.top1, CountRanking(cases, test, folds.chosen).top1);

  const RankingFolds one = FitRankingByFolds(ranker, with_test, tuned_on, weights, start, 1, 2);
  EXPECT_FALSE(one.chosen_fold);
  EXPECT_TRUE(one.held_out.empty());
  EXPECT_EQ(one.chosen, FitRanking(cases, All(20)));
  EXPECT_FALSE(FitRankingByFolds(ranker, with_test, 3, weights, start, 4, 2).chosen_fold) << "fewer cases than folds";
}

}  // namespace
}  // namespace quenvar
