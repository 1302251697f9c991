#include "tuning/cross_validation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <set>
#include <vector>

namespace quenvar {
namespace {

TEST(CrossValidationTest, SpreadIsMeanSampleDeviationAndRange) {
  const std::array<double, 3> three = {88.0, 86.0, 90.0};
  const FoldSpread spread = SpreadOf(three);
  EXPECT_DOUBLE_EQ(spread.mean, 88.0);
  EXPECT_DOUBLE_EQ(spread.deviation, 2.0);  // sqrt((0 + 4 + 4) / 2)
  EXPECT_DOUBLE_EQ(spread.lowest, 86.0);
  EXPECT_DOUBLE_EQ(spread.highest, 90.0);
  const std::array<double, 1> one = {70.0};
  EXPECT_DOUBLE_EQ(SpreadOf(one).deviation, 0.0);
  EXPECT_DOUBLE_EQ(SpreadOf(one).mean, 70.0);
  EXPECT_DOUBLE_EQ(SpreadOf(std::span<const double>()).mean, 0.0);
}

TEST(CrossValidationTest, TheBestFoldIsTheBestHeldOutNotTheBestFitted) {
  auto fold = [](Tally searched_on, Tally held_out) {
    FoldResult result;
    result.search.tally = searched_on;
    result.held_out = held_out;
    return result;
  };
  // Fold 2 fits best; fold 3 has the most points held out (2 + 3 + 3 = 8
  // against 6 and 3), fold 4 as many and as many correct, but more wrong.
  const std::vector<FoldResult> folds = {
      fold({9, 0, 1, 9, 9, 9}, {2, 0, 2, 2, 2, 2}),
      fold({10, 0, 0, 10, 10, 10}, {1, 0, 3, 1, 1, 1}),
      fold({8, 0, 2, 8, 8, 8}, {2, 1, 1, 2, 3, 3}),
      fold({8, 0, 2, 8, 8, 8}, {2, 0, 2, 2, 3, 3}),
  };
  EXPECT_EQ(BestHeldOut(folds), 2u);
  EXPECT_EQ(BestHeldOut(std::span(folds).first(2)), 0u);
  EXPECT_EQ(BestHeldOut({}), 0u);
}

/// Pair i is right when RightLetter is at least its threshold, i % 40:
/// the more pairs a search sees, the higher it wants the weight.
Tally CountThresholds(const WeightSet& weights, std::span<const uint32_t> pairs) {
  Tally tally;
  for (const uint32_t pair : pairs) {
    tally.Add(weights.RightLetter >= static_cast<int32_t>(pair % 40) ? Outcome::kCorrect
                                                                     : Outcome::kWrong);
  }
  return tally;
}

TEST(CrossValidationTest, EachSearchSeesOnlyTheOtherFoldsAndIsJudgedOnItsOwn) {
  std::vector<uint32_t> pairs(60);
  std::iota(pairs.begin(), pairs.end(), 100u);
  std::vector<uint32_t> fold_of(pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) fold_of[i] = static_cast<uint32_t>((i * 7) % 3);

  std::vector<std::set<uint32_t>> seen;  // each call's pairs
  const PairCounter count = [&](const WeightSet& weights, std::span<const uint32_t> which) {
    seen.emplace_back(which.begin(), which.end());
    return CountThresholds(weights, which);
  };
  SearchSettings settings;
  settings.restarts = 1;
  const std::vector<FoldResult> results =
      CrossValidate(count, pairs, fold_of, 3, WeightSet{}, settings);
  ASSERT_EQ(results.size(), 3u);

  // Calls come fold by fold: the search's, then one on the held-out pairs.
  size_t call = 0;
  for (uint32_t fold = 0; fold < 3; ++fold) {
    std::set<uint32_t> own;
    for (size_t i = 0; i < pairs.size(); ++i) {
      if (fold_of[i] == fold) own.insert(pairs[i]);
    }
    const size_t searching = results[fold].search.evaluations;
    for (size_t c = 0; c < searching; ++c, ++call) {
      for (const uint32_t pair : own) ASSERT_FALSE(seen[call].contains(pair)) << fold;
      ASSERT_EQ(seen[call].size(), pairs.size() - own.size());
    }
    EXPECT_EQ(seen[call++], own);
    EXPECT_EQ(results[fold].held_out.Pairs(), own.size());
    EXPECT_EQ(results[fold].held_out,
              CountThresholds(results[fold].search.weights, std::vector<uint32_t>(own.begin(), own.end())));
  }
  EXPECT_EQ(call, seen.size());

  // The same seed gives the same folds' results.
  const std::vector<FoldResult> again = CrossValidate(count, pairs, fold_of, 3, WeightSet{}, settings);
  for (uint32_t fold = 0; fold < 3; ++fold) {
    EXPECT_EQ(again[fold].search.weights, results[fold].search.weights);
    EXPECT_EQ(again[fold].held_out, results[fold].held_out);
  }
}

}  // namespace
}  // namespace quenvar
