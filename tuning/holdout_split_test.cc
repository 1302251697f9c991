/*
 * Checks the sizes, order and repeatability of the holdout split and of the folds, rather than the
 * exact items that the shuffle picks.
 */
#include "tuning/holdout_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenvar {
namespace {

// Each misspelling is the pair's own index, so Numbers can read back which pairs a part received
// and in what order.
std::vector<WordPair> Numbered(size_t count) {
  std::vector<WordPair> pairs;
  for (size_t i = 0; i < count; ++i) pairs.push_back({std::to_string(i), "x", {}});
  return pairs;
}

std::vector<int> Numbers(const std::vector<WordPair>& pairs) {
  std::vector<int> numbers;
  for (const WordPair& pair : pairs) numbers.push_back(std::stoi(pair.misspelling));
  return numbers;
}

TEST(HoldoutSplitTest, HoldsOutTheShareRoundedDownKeepingOrderAndTheSameEachTime) {
  // 101 at 20 percent is 20.2 and 9 at 50 percent is 4.5, both rounded down; 0 percent, 100
  // percent and an empty list are the limits.
  for (const auto& [count, percent, held] : {std::tuple{100, 20, 20}, {101, 20, 20}, {9, 50, 4},
                                             {5, 0, 0}, {5, 100, 5}, {0, 20, 0}}) {
    SCOPED_TRACE(std::to_string(count) + " at " + std::to_string(percent) + "%");
    const HoldoutSplit split = SplitHoldout(Numbered(count), percent);
    EXPECT_EQ(split.validation.size(), static_cast<size_t>(held));
    EXPECT_EQ(split.training.size(), static_cast<size_t>(count - held));
    for (const std::vector<int>& part : {Numbers(split.training), Numbers(split.validation)}) {
      // The input rises from 0, so a part is sorted exactly when it kept the input's order.
      EXPECT_TRUE(std::is_sorted(part.begin(), part.end()));
    }
    EXPECT_EQ(Numbers(SplitHoldout(Numbered(count), percent).validation), Numbers(split.validation));
  }
}

TEST(HoldoutSplitTest, FoldsAreDealtEvenlyAfterAShuffleAndTheSameEachTime) {
  for (const auto& [count, folds] : {std::pair{100, 5}, {103, 5}, {7, 7}, {3, 5}, {10, 1}}) {
    SCOPED_TRACE(std::to_string(count) + " in " + std::to_string(folds));
    const std::vector<uint32_t> fold = AssignFolds(count, folds);
    ASSERT_EQ(fold.size(), static_cast<size_t>(count));
    std::vector<int> sizes(folds, 0);
    for (const uint32_t f : fold) {
      ASSERT_LT(f, static_cast<uint32_t>(folds));
      ++sizes[f];
    }
    const auto [smallest, largest] = std::minmax_element(sizes.begin(), sizes.end());
    // With 3 items in 5 folds the sizes are three ones and two zeros, which still differ by only
    // one.
    EXPECT_LE(*largest - *smallest, 1);
    EXPECT_EQ(AssignFolds(count, folds), fold);
  }
  // Shuffled, not dealt in file order.
  const std::vector<uint32_t> fold = AssignFolds(100, 5);
  // Dealing without a shuffle would give i % 5, hence 0 to 4 for the first five items.
  EXPECT_NE(std::vector<uint32_t>(fold.begin(), fold.begin() + 5),
            (std::vector<uint32_t>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace quenvar
