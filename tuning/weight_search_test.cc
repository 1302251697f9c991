#include "tuning/weight_search.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/quenvar.h"

namespace quenvar {
namespace {

TEST(WeightSearchTest, MorePointsThenMoreCorrectThenFewerWrong) {
  // Points: correct + top-3 + top-5.
  EXPECT_TRUE(Better({5, 0, 5}, {4, 6, 0}));
  EXPECT_TRUE(Better({4, 6, 0}, {4, 5, 1}));
  EXPECT_FALSE(Better({4, 5, 1}, {4, 5, 1}));
  EXPECT_FALSE(Better({4, 6, 0}, {5, 0, 5}));
  // One more correct does not outweigh two pairs brought within the first five.
  EXPECT_TRUE(Better({4, 0, 6, 4, 5, 7}, {5, 0, 5, 5, 5, 5}));
  EXPECT_FALSE(Better({5, 0, 5, 5, 5, 5}, {4, 0, 6, 4, 5, 7}));
  // Within the first three counts twice: once for top-3, once for top-5.
  EXPECT_TRUE(Better({4, 0, 6, 4, 6, 6}, {4, 0, 6, 4, 4, 7}));
  // As many points: more correct wins, then fewer wrong.
  EXPECT_TRUE(Better({5, 0, 5, 5, 5, 5}, {4, 0, 6, 4, 5, 6}));
  EXPECT_TRUE(Better({4, 1, 5, 4, 5, 6}, {4, 0, 6, 4, 5, 6}));
}

TEST(WeightSearchTest, ScalingTheTenScoreWeightsChangesNoResult) {
  // The search relies on this to work on a finer grid than the start set's.
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText("Hello\nhelp\nworld\nword\nwords\nhold\nheld\nlower\nlow\nowl\n");
  std::mt19937 random(3);
  const std::string letters = "DEHLORSW";
  for (int i = 0; i < 2000; ++i) {
    WeightSet weights;
    for (const WeightField& field : kWeightFields) {
      weights.*field.member = static_cast<int32_t>(random() % 61) - 30;
    }
    weights.MinLengthRatio = static_cast<int32_t>(random() % 100);
    std::string word;
    for (size_t length = 1 + random() % 6; word.size() < length;) word += letters[random() % 8];
    const int32_t factor = 1 + static_cast<int32_t>(random() % 50);
    ASSERT_EQ(dictionary.RecognizeWord(word, Scaled(weights, factor)),
              dictionary.RecognizeWord(word, weights))
        << word << " factor " << factor;
    EXPECT_EQ(Reduced(Scaled(weights, factor)), Reduced(weights));
  }
  // The defaults themselves share a factor 5; MinLengthRatio is no score weight.
  EXPECT_EQ(Reduced(Scaled(WeightSet{}, 12)),
            (WeightSet{5, 5, 2, 1, 1, 7, 100, 1, 5, 5, 80}));
  WeightSet zeros;
  for (const WeightField& field : kWeightFields) zeros.*field.member = 0;
  EXPECT_EQ(Reduced(zeros), zeros);
}

/// A ranking problem shaped like recognition's: each case prefers one
/// candidate over another when the weights give it the larger score. The
/// hidden weights satisfy every case; the defaults do not.
class RankingObjective {
 public:
  explicit RankingObjective(uint32_t seed) {
    std::mt19937 random(seed);
    const std::array<int32_t, 9> hidden = {40, -15, 7, 30, 12, -10, 25, -20, 60};
    while (cases_.size() < 400) {
      std::array<int32_t, 9> difference;
      int64_t margin = 0;
      for (size_t i = 0; i < 9; ++i) {
        difference[i] = static_cast<int32_t>(random() % 7) - 3;
        margin += int64_t{difference[i]} * hidden[i];
      }
      if (margin == 0) continue;
      if (margin < 0) {
        for (int32_t& d : difference) d = -d;
      }
      cases_.push_back(difference);
    }
  }

  Tally operator()(const WeightSet& weights) const {
    const std::array<int32_t, 9> w = {
        weights.RightFirstLet, weights.RightLastLet,  weights.RightLength,
        weights.RightLetter,   weights.RightLetPos,   weights.WrongLetter,
        weights.NotRightLetter, weights.NotRightFirstLet, weights.NotRightLastLet};
    Tally tally;
    for (const auto& difference : cases_) {
      int64_t margin = 0;
      for (size_t i = 0; i < 9; ++i) margin += int64_t{difference[i]} * w[i];
      tally.Add(margin > 0 ? Outcome::kCorrect : margin == 0 ? Outcome::kUnchanged : Outcome::kWrong);
    }
    return tally;
  }

 private:
  std::vector<std::array<int32_t, 9>> cases_;
};

TEST(WeightSearchTest, ClimbsFarFromTheDefaultsOnARankingProblem) {
  const RankingObjective objective(11);
  const Tally start = objective(WeightSet{});
  SearchSettings settings;
  settings.restarts = 2;
  const SearchResult result = SearchWeights(WeightSet{}, objective, settings);
  EXPECT_LT(start.CorrectShare(), 0.8);
  EXPECT_GT(result.tally.CorrectShare(), 0.95) << result.tally.correct;
  // The result is reported reduced, and scores what the search saw.
  EXPECT_EQ(objective(result.weights), result.tally);
  EXPECT_EQ(Reduced(result.weights), result.weights);
  EXPECT_EQ(result.descents, 3);
}

TEST(WeightSearchTest, SameSeedSameResultAndRestartsNeverLoseGround) {
  const RankingObjective objective(12);
  SearchSettings settings;
  settings.seed = 7;
  settings.restarts = 0;
  const SearchResult single = SearchWeights(WeightSet{}, objective, settings);
  settings.restarts = 3;
  std::vector<SearchRound> rounds;
  const SearchResult first =
      SearchWeights(WeightSet{}, objective, settings, [&](const SearchRound& round) {
        rounds.push_back(round);
      });
  const SearchResult again = SearchWeights(WeightSet{}, objective, settings);
  EXPECT_EQ(first.weights, again.weights);
  EXPECT_EQ(first.evaluations, again.evaluations);
  EXPECT_FALSE(Better(single.tally, first.tally));

  ASSERT_EQ(rounds.size(), static_cast<size_t>(first.rounds));
  for (size_t i = 0; i < rounds.size(); ++i) {
    EXPECT_EQ(rounds[i].round, static_cast<int>(i) + 1);
    EXPECT_EQ(objective(rounds[i].best_weights), rounds[i].best);
    if (i > 0) {
      EXPECT_FALSE(Better(rounds[i - 1].best, rounds[i].best));
    }
  }
  EXPECT_EQ(rounds.back().best, first.tally);
}

TEST(WeightSearchTest, TimeLimitEndsTheSearchAfterARound) {
  const RankingObjective objective(13);
  SearchSettings settings;
  settings.time_limit_seconds = 1e-9;
  const SearchResult result = SearchWeights(WeightSet{}, objective, settings);
  EXPECT_TRUE(result.stopped_by_time);
  EXPECT_EQ(result.rounds, 1);
  EXPECT_EQ(result.descents, 1);
}

}  // namespace
}  // namespace quenvar
