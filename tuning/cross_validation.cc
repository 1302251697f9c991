/*
 * Runs the weight search once per fold on the pairs outside it, judges the result on the fold's
 * own pairs, and sums up figures over folds or picks the best one.
 */
#include "tuning/cross_validation.h"

#include <algorithm>
#include <cmath>
#include <numeric>


namespace quenvar {

FoldSpread SpreadOf(std::span<const double> percents) {
  FoldSpread spread;
  if (percents.empty()) return spread;
  const double count = static_cast<double>(percents.size());
  spread.mean = std::accumulate(percents.begin(), percents.end(), 0.0) / count;
  double squares = 0;
  for (const double percent : percents) squares += (percent - spread.mean) * (percent - spread.mean);
  // Divides by one less than the count, which would be zero for a single value. For 88, 86 and 90
  // the squares add up to 8, and sqrt(8 / 2) is 2.
  spread.deviation = percents.size() > 1 ? std::sqrt(squares / (count - 1)) : 0.0;
  const auto [lowest, highest] = std::minmax_element(percents.begin(), percents.end());
  spread.lowest = *lowest;
  spread.highest = *highest;
  return spread;
}

size_t BestHeldOut(std::span<const FoldResult> folds) {
  size_t best = 0;
  for (size_t f = 1; f < folds.size(); ++f) {
    // Only a strictly better fold takes over, so the earliest wins a tie.
    if (Better(folds[f].held_out, folds[best].held_out)) best = f;
  }
  return best;
}

std::vector<FoldResult> CrossValidate(const PairCounter& count, std::span<const uint32_t> pairs,
                                      std::span<const uint32_t> fold_of, uint32_t folds,
                                      const WeightSet& start, const SearchSettings& settings,
                                      const FoldRoundCallback& on_round) {
  std::vector<FoldResult> results;
  for (uint32_t fold = 0; fold < folds; ++fold) {
    std::vector<uint32_t> training;
    std::vector<uint32_t> held_out;
    for (size_t i = 0; i < pairs.size(); ++i) {
      (fold_of[i] == fold ? held_out : training).push_back(pairs[i]);
    }
    FoldResult result;
    // The search is handed a counter bound to `training`, so the held-out pairs cannot sway the
    // weights it settles on.
    result.search = SearchWeights(
        start, [&](const WeightSet& weights) { return count(weights, training); },
        settings, [&](const SearchRound& round) {
          if (on_round) on_round(fold, round);
        });
    result.held_out = count(result.search.weights, held_out);
    results.push_back(result);
  }
  return results;
}

}  // namespace quenvar
