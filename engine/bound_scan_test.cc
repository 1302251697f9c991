#include "engine/bound_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace quenvar {
namespace {

/// Every entry whose bound reaches `threshold`, as `kernel` reports them.
std::vector<uint32_t> AllHits(ScanKernel kernel, const BucketScan& scan, int32_t threshold) {
  std::vector<uint32_t> all;
  uint32_t hits[kMaxScanHits];
  for (uint32_t from = 0; from < scan.count;) {
    const int found = kernel(scan, from, threshold, hits);
    all.insert(all.end(), hits, hits + found);
  }
  return all;
}

// The vector kernels must report exactly the entries the portable one does,
// for every bucket length (full vectors and ragged tails) and any weights.
TEST(BoundScanTest, EveryKernelAgreesWithThePortableOne) {
  std::mt19937 random(11);
  auto between = [&](int low, int high) {
    return static_cast<int32_t>(low + static_cast<int>(random() % (high - low + 1)));
  };
  for (int trial = 0; trial < 2000; ++trial) {
    const uint32_t count = random() % 70;
    std::vector<uint32_t> masks(count);
    std::vector<uint8_t> totals(count);
    std::vector<uint8_t> ends(count);
    for (uint32_t i = 0; i < count; ++i) {
      masks[i] = random() & ((1u << 26) - 1) & random();
      totals[i] = static_cast<uint8_t>(between(0, 12));
      ends[i] = static_cast<uint8_t>(between('A', 'E'));
    }
    BucketScan scan;
    scan.letter_mask = masks.data();
    scan.letter_total = totals.data();
    scan.other_end = ends.data();
    scan.count = count;
    scan.word_mask = random() & ((1u << 26) - 1);
    scan.word_total = static_cast<uint8_t>(between(0, 12));
    scan.end_key = static_cast<uint8_t>(between('A', 'F'));
    scan.base = between(-300, 300);
    scan.foreign_unit = between(-600, 100);
    scan.shared_unit = between(-50, 50);
    scan.same_total_delta = between(-40, 40);
    scan.end_delta = trial % 3 == 0 ? -(1 << 30) : between(-60, 60);
    const int32_t threshold = between(-1, 200);
    const std::vector<uint32_t> expected = AllHits(&ScanScalar, scan, threshold);
    for (const NamedScanKernel& kernel : AvailableScanKernels()) {
      EXPECT_EQ(AllHits(kernel.kernel, scan, threshold), expected)
          << kernel.name << " trial " << trial;
    }
  }
}

}  // namespace
}  // namespace quenvar
