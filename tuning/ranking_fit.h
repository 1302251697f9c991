// Fitting the ranking weights to misspellings whose right word is known.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/ranking_weights.h"
#include "engine/suggestion_ranking.h"
#include "tuning/pairs_file.h"

namespace quenvar {

/// One misspelling of one word as the ranking sees it: its candidates with
/// their features, and where the right entry stands among them.
struct RankingCase {
  std::vector<RankedCandidate> candidates;  ///< in recognition's order
  size_t right = 0;                         ///< index in candidates
};

/// The cases of `pairs` whose misspelling is one word the list lacks and
/// whose right word is among its candidates, worked out on `jobs` threads.
/// Each case keeps the index of its pair in `of_pair`.
std::vector<RankingCase> RankingCases(const SuggestionRanker& ranker, std::span<const WordPair> pairs,
                                      const WeightSet& weights, unsigned jobs,
                                      std::vector<uint32_t>& of_pair);

/// The right entry's place, from 0, when `ranking` orders the candidates:
/// the candidates valued higher, or as high and earlier, come before it.
size_t RightPlace(const RankingCase& ranking_case, const RankingWeights& ranking);

/// How many cases have their right entry first, among the first 3 and 5.
struct RankingTally {
  size_t cases = 0;
  size_t top1 = 0;
  size_t top3 = 0;
  size_t top5 = 0;
};

/// The tally of the cases at `which`, ranked by `ranking`.
RankingTally CountRanking(std::span<const RankingCase> cases, std::span<const uint32_t> which,
                          const RankingWeights& ranking);

/// Whether `a` ranks better than `b`: more right first, then more among the
/// first 5, then among the first 3.
bool RanksBetter(const RankingTally& a, const RankingTally& b);

/// The ranking weights that do best on the cases at `which`: EditDistance
/// held at 1000, ScoreGap and Frequency tried over a fixed grid from 0 to
/// 5000 for each of a few values of Capitals from 0 to 8000, the first in
/// grid order kept on a tie. Only the ratios between the weights change the
/// order, so one weight can stay fixed.
RankingWeights FitRanking(std::span<const RankingCase> cases, std::span<const uint32_t> which);

/// The ranking weights fitted fold by fold, and how each fit did on cases
/// it did not see.
struct RankingFolds {
  size_t cases = 0;                          ///< the cases fitted to
  std::vector<RankingWeights> fold_weights;  ///< each fold's fit, on the other folds
  std::vector<RankingTally> held_out;        ///< each fold's fit, counted on its fold
  std::optional<size_t> chosen_fold;         ///< none: the one fit on all the cases
  RankingWeights chosen;
  size_t test_cases = 0;        ///< cases of the test pairs, which no fit sees
  RankingTally start_on_test;   ///< the ranking the fit started from, on the test cases
  RankingTally chosen_on_test;  ///< the chosen ranking, on the test cases
};

/// Fits the ranking weights to the candidates `weights` give for `pairs`
/// by `folds` folds, as the weight search is cross-validated: each fold's
/// fit is counted on the fold it did not see, and the fit that did best
/// there is chosen; with one fold, or fewer cases than folds, one fit on all
/// of them. The pairs from `tuned_on` on are test pairs, which no fit sees;
/// the chosen ranking and `start` are counted on them. Works on `jobs` threads.
RankingFolds FitRankingByFolds(const SuggestionRanker& ranker, std::span<const WordPair> pairs, size_t tuned_on,
                               const WeightSet& weights, const RankingWeights& start, uint32_t folds,
                               unsigned jobs);

}  // namespace quenvar
