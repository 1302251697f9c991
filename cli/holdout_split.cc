/*
 * Divides word pairs into a training and a validation part, the same way on every run for the same
 * number of pairs and percentage. A seeded shuffle of indices picks the held-out pairs, and both
 * parts keep the input order.
 */
#include "cli/holdout_split.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace quenvar {
namespace {

constexpr uint32_t kSplitSeed = 20240229;

}  // namespace

HoldoutSplit SplitHoldout(std::vector<WordPair> pairs, int percent) {
  // Fisher-Yates by hand: std::shuffle's draws differ between libraries.
  std::vector<size_t> order(pairs.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::mt19937 bits(kSplitSeed);
  for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[bits() % i]);

  // Rounds down: 7 pairs at 20 percent hold out 140 / 100 = 1.
  const size_t held = pairs.size() * static_cast<size_t>(std::clamp(percent, 0, 100)) / 100;
  std::vector<bool> in_validation(pairs.size(), false);
  for (size_t i = 0; i < held; ++i) in_validation[order[i]] = true;
  HoldoutSplit split;
  for (size_t i = 0; i < pairs.size(); ++i) {
    (in_validation[i] ? split.validation : split.training).push_back(std::move(pairs[i]));
  }
  return split;
}

}  // namespace quenvar
