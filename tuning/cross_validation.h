// k-fold cross-validation of the weight search.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "engine/weight_set.h"
#include "tuning/holdout_split.h"
#include "tuning/evaluation.h"
#include "tuning/weight_search.h"

namespace quenvar {

/// One fold: the search on the other folds' pairs and what its result made
/// of the fold's own pairs, which it never saw.
struct FoldResult {
  SearchResult search;  ///< search.tally is the figure on the other folds
  Tally held_out;
};

/// A figure over the folds, in percent.
struct FoldSpread {
  double mean = 0;
  double deviation = 0;  ///< sample standard deviation; 0 for one fold
  double lowest = 0;
  double highest = 0;
};

/// Mean, deviation and range of `percents`.
FoldSpread SpreadOf(std::span<const double> percents);

/// Judges a weight set on the pairs at some indexes.
using PairCounter = std::function<Tally(const WeightSet&, std::span<const uint32_t> pairs)>;
/// Called after each round of fold `fold`'s search.
using FoldRoundCallback = std::function<void(uint32_t fold, const SearchRound&)>;

/// For each fold f from 0 to `folds` - 1: searches from `start` on the
/// `pairs` whose `fold_of` is not f, and counts the result on those whose
/// `fold_of` is f. `fold_of` runs beside `pairs`.
std::vector<FoldResult> CrossValidate(const PairCounter& count, std::span<const uint32_t> pairs,
                                      std::span<const uint32_t> fold_of, uint32_t folds,
                                      const WeightSet& start, const SearchSettings& settings,
                                      const FoldRoundCallback& on_round = {});

/// Each fold's fit and what it made of the fold's own items.
template <class Weights, class Figures>
struct FoldFits {
  std::vector<Weights> weights;   ///< each fitted on the other folds' items
  std::vector<Figures> held_out;  ///< each on its own fold's items
  size_t best = 0;                ///< the fold whose fit did best held out
};

/// Deals `items` into `folds` folds as AssignFolds deals them and, for each
/// fold, fits weights to the other folds' items with `fit(items)` and counts
/// them on the fold's own with `count(weights, items)`. The best fold is the
/// first whose held-out figures no later fold's beat by `better(a, b)`.
template <class Fit, class Count, class Better>
auto FitFoldByFold(std::span<const uint32_t> items, uint32_t folds, Fit fit, Count count, Better better) {
  using Weights = decltype(fit(std::span<const uint32_t>{}));
  using Figures = decltype(count(std::declval<const Weights&>(), std::span<const uint32_t>{}));
  FoldFits<Weights, Figures> fits;
  const std::vector<uint32_t> fold_of = AssignFolds(items.size(), folds);
  for (uint32_t f = 0; f < folds; ++f) {
    std::vector<uint32_t> train, held;
    for (size_t i = 0; i < items.size(); ++i) (fold_of[i] == f ? held : train).push_back(items[i]);
    fits.weights.push_back(fit(std::span<const uint32_t>(train)));
    fits.held_out.push_back(count(fits.weights.back(), std::span<const uint32_t>(held)));
  }
  for (size_t f = 1; f < fits.held_out.size(); ++f) {
    if (better(fits.held_out[f], fits.held_out[fits.best])) fits.best = f;
  }
  return fits;
}

/// The fold whose result did best on its own held-out pairs, by the
/// search's order of merit (Better); the first on a tie. 0 for no folds.
size_t BestHeldOut(std::span<const FoldResult> folds);

}  // namespace quenvar
