// Searching the weight space for the set that gets the most words right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/weight_set.h"
#include "tuning/evaluation.h"

namespace quenvar {

/// The search's order of merit. Each pair earns a point for a correct result,
/// one for its right word among the first three suggestions and one among
/// the first five: 3 for the right word put in, 2 for it within easy reach
/// of a menu, 1 for it at the menu's end. More points win, then more correct
/// results, then fewer wrong ones (a word left alone beats a wrong
/// replacement).
bool Better(const Tally& a, const Tally& b);

/// The set scaled by `factor`: the nine score weights and MinimumScore, the
/// ten whose common scale changes no result.
WeightSet Scaled(const WeightSet& weights, int32_t factor);

/// The set divided by the greatest common divisor of those ten weights.
WeightSet Reduced(const WeightSet& weights);

/// How a search runs.
struct SearchSettings {
  uint32_t seed = 1;
  /// Descents from a shaken copy of the best set, after the first one.
  int restarts = 2;
  /// Stops after the round that passes this many seconds; 0 for no limit.
  double time_limit_seconds = 0;
};

/// Where the search stands after a round.
struct SearchRound {
  int round = 0;
  int descent = 0;  ///< 0 for the first, then each restart
  Tally best;
  WeightSet best_weights;
  size_t evaluations = 0;
  double seconds = 0;
};

/// What the search found.
struct SearchResult {
  WeightSet weights;  ///< reduced
  Tally tally;
  int rounds = 0;
  int descents = 0;
  size_t evaluations = 0;
  bool stopped_by_time = false;
};

/// Counts the results of one weight set; the search maximises it by Better.
using Objective = std::function<Tally(const WeightSet&)>;
using RoundCallback = std::function<void(const SearchRound&)>;

/// Coordinate search from `start`. Each weight has its own step, a share of
/// its size: a move that helps is taken and the step grows, a weight that
/// neither way helps has its step halved. A move that changes nothing is
/// followed further the same way, past the flat stretches that a far too
/// large penalty makes. A descent ends when a round moves nothing and every
/// step is as fine as it goes; restarts then shake the best set and descend
/// again. The score weights are searched on a grid a few times finer than
/// the start set's. The same seed gives the same result, unless the time
/// limit cuts the search short.
SearchResult SearchWeights(const WeightSet& start, const Objective& objective,
                           const SearchSettings& settings, const RoundCallback& on_round = {});

}  // namespace quenvar
