// Setting aside shares of the pairs that tuning never sees.
#pragma once

#include <cstdint>
#include <vector>

#include "tuning/pairs_file.h"

namespace quenvar {

/// Pairs for fitting the weights and pairs for checking them.
struct HoldoutSplit {
  std::vector<WordPair> training;
  std::vector<WordPair> validation;
};

/// Puts `percent` of the pairs (rounded down) into validation, chosen by a
/// shuffle with a fixed seed: the same pairs give the same split on every
/// run and every machine, whatever seed the search uses. Both parts keep
/// the pairs' order.
HoldoutSplit SplitHoldout(std::vector<WordPair> pairs, int percent);

/// The fold, from 0 to `folds` - 1, of each of `count` items, dealt in turn
/// after a shuffle with a fixed seed: folds differ in size by one at most,
/// and the same count gives the same folds on every run and machine.
std::vector<uint32_t> AssignFolds(size_t count, uint32_t folds);

}  // namespace quenvar
