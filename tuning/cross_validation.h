// k-fold cross-validation of the weight search.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/weight_set.h"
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

/// The fold whose result did best on its own held-out pairs, by the
/// search's order of merit (Better); the first on a tie. 0 for no folds.
size_t BestHeldOut(std::span<const FoldResult> folds);

}  // namespace quenvar
