/*
 * Draws a permutation that depends on the count alone and uses it in two ways: its first places
 * pick the validation pairs, or its places are dealt to folds in turn.
 */
#include "tuning/holdout_split.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace quenvar {
namespace {

constexpr uint32_t kSplitSeed = 20240229;

/// 0 to count - 1 in an order fixed by kSplitSeed. Fisher-Yates by hand:
/// std::shuffle's draws differ between libraries.
std::vector<size_t> ShuffledOrder(size_t count) {
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), size_t{0});
  std::mt19937 bits(kSplitSeed);
  for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[bits() % i]);
  return order;
}

}  // namespace

HoldoutSplit SplitHoldout(std::vector<WordPair> pairs, int percent) {
  const std::vector<size_t> order = ShuffledOrder(pairs.size());
  // Clamping keeps `held` within the order's size; integer division rounds down, so 9 pairs at 50
  // percent hold out 4.
  const size_t held = pairs.size() * static_cast<size_t>(std::clamp(percent, 0, 100)) / 100;
  std::vector<bool> in_validation(pairs.size(), false);
  for (size_t i = 0; i < held; ++i) in_validation[order[i]] = true;
  HoldoutSplit split;
  // Walks the original order, not the shuffled one, so both parts stay in order.
  for (size_t i = 0; i < pairs.size(); ++i) {
    (in_validation[i] ? split.validation : split.training).push_back(std::move(pairs[i]));
  }
  return split;
}

std::vector<uint32_t> AssignFolds(size_t count, uint32_t folds) {
  const std::vector<size_t> order = ShuffledOrder(count);
  std::vector<uint32_t> fold(count, 0);
  // Zero folds ends the loop before the remainder is taken, leaving every item in fold 0.
  for (size_t i = 0; i < count && folds > 0; ++i) fold[order[i]] = static_cast<uint32_t>(i % folds);
  return fold;
}

}  // namespace quenvar
