/*
 * Checks the scan kernels this processor runs against a plain recomputation of the bound, and the
 * byte comparison against worked cases. Each trial fills the columns of a random bucket, derives
 * the block summaries from its letter masks, and compares the hits collected over repeated kernel
 * calls with those of the recomputation. The order of hits counts too, since whole vectors are
 * compared.
 */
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
  // The loop ends on `from`, not on a call without hits, so a kernel must move `from` forward on
  // each call. An empty bucket makes no call.
  for (uint32_t from = 0; from < scan.count;) {
    const int found = kernel(scan, from, threshold, hits);
    all.insert(all.end(), hits, hits + found);
  }
  return all;
}

/// Every entry whose bound, worked out term by term, reaches `threshold`.
std::vector<uint32_t> LiteralHits(const BucketScan& scan, int32_t threshold) {
  std::vector<uint32_t> hits;
  for (uint32_t i = 0; i < scan.count; ++i) {
    int32_t bound = scan.base;
    // Goes letter by letter and byte by byte, without SameBytes or the block summaries, so a
    // mistake in those cannot shift both sides of the comparison alike.
    for (int letter = 0; letter < 26; ++letter) {
      if (!(scan.letter_mask[i] >> letter & 1)) continue;
      bound += scan.word_mask >> letter & 1 ? scan.shared_unit : scan.foreign_unit;
    }
    if (scan.letter_total[i] == scan.word_total) bound += scan.same_total_delta;
    if (scan.other_end[i] == scan.end_key) bound += scan.end_delta;
    for (int byte = 0; byte < 8; ++byte) {
      const int shift = 8 * byte;
      if ((scan.prefix[i] >> shift & 0xFF) == (scan.word_prefix >> shift & 0xFF)) {
        bound += scan.position_unit;
      }
    }
    if (bound >= threshold) hits.push_back(i);
  }
  return hits;
}

// Every kernel must report exactly the entries whose bound reaches the
// threshold, for every bucket length (full vectors and ragged tails), any
// weights, and block summaries that are exact or loose.
TEST(BoundScanTest, EveryKernelFindsExactlyTheEntriesThatReachTheThreshold) {
  // The fixed seed repeats the same trials on every run, so a reported trial number can be
  // reproduced.
  std::mt19937 random(11);
  auto between = [&](int low, int high) {
    return static_cast<int32_t>(low + static_cast<int>(random() % (high - low + 1)));
  };
  for (int trial = 0; trial < 2000; ++trial) {
    // Lengths run from 0 to 69, at most four full blocks and a tail of five entries.
    const uint32_t count = random() % 70;
    std::vector<uint32_t> masks(count);
    std::vector<uint8_t> totals(count);
    std::vector<uint8_t> ends(count);
    std::vector<uint64_t> prefixes(count);
    // Prefixes from a small alphabet, so that some bytes match and some do not.
    auto some_prefix = [&] {
      uint64_t prefix = 0;
      for (int b = 0; b < 8; ++b) prefix = prefix << 8 | static_cast<uint64_t>(between(0, 3));
      return prefix;
    };
    for (uint32_t i = 0; i < count; ++i) {
      masks[i] = random() & ((1u << 26) - 1) & random();
      totals[i] = static_cast<uint8_t>(between(0, 12));
      ends[i] = static_cast<uint8_t>(between('A', 'E'));
      prefixes[i] = some_prefix();
    }
    BucketScan scan;
    scan.letter_mask = masks.data();
    scan.letter_total = totals.data();
    scan.other_end = ends.data();
    scan.prefix = prefixes.data();
    scan.count = count;
    scan.word_prefix = some_prefix();
    scan.position_unit = between(-5, 30);
    scan.word_mask = random() & ((1u << 26) - 1);
    scan.word_total = static_cast<uint8_t>(between(0, 12));
    // The range goes one past the entries' 'E', so with 'F' no entry earns end_delta.
    scan.end_key = static_cast<uint8_t>(between('A', 'F'));
    scan.base = between(-300, 300);
    scan.foreign_unit = between(-600, 100);
    scan.shared_unit = between(-50, 50);
    scan.same_total_delta = between(-40, 40);
    // Every third trial uses a delta so low that a matching end rules the entry out, yet the sum
    // with the other terms still fits in int32.
    scan.end_delta = trial % 3 == 0 ? -(1 << 30) : between(-60, 60);
    // Block summaries as the index makes them, or looser, which must
    // change nothing either.
    const uint32_t blocks = (count + kScanBlock - 1) / kScanBlock;
    // All letters set and none set are the neutral starts for the AND and the OR below.
    std::vector<uint32_t> all(blocks, (1u << 26) - 1), any(blocks, 0);
    for (uint32_t i = 0; i < count; ++i) {
      all[i / kScanBlock] &= masks[i];
      any[i / kScanBlock] |= masks[i];
    }
    if (trial % 2 == 1) {
      // Letters are only removed from `all` and added to `any`, so both still enclose each entry's
      // set; the block bound can rise but not fall, and no hit is lost.
      for (uint32_t b = 0; b < blocks; ++b) {
        all[b] &= random();
        any[b] |= random() & ((1u << 26) - 1);
      }
    }
    scan.block_all = all.data();
    scan.block_any = any.data();
    const int32_t threshold = between(-1, 200);
    const std::vector<uint32_t> expected = LiteralHits(scan, threshold);
    for (const NamedScanKernel& kernel : AvailableScanKernels()) {
      EXPECT_EQ(AllHits(kernel.kernel, scan, threshold), expected)
          << kernel.name << " trial " << trial;
    }
  }
}

TEST(BoundScanTest, SameBytesCountsEqualBytesInPlace) {
  struct Case {
    uint64_t a, b;
    int same;
  };
  // The last two cases hold bytes that differ only in their top bit, which the sum over the low
  // seven bits cannot show by itself.
  for (const Case& c : std::vector<Case>{
           {0, 0, 8},
           {0x0102030405060708u, 0x0102030405060708u, 8},
           {0x0102030405060708u, 0x0807060504030201u, 0},
           {0xFF00FF00FF00FF00u, 0xFF000000000000FFu, 4},
           {0x8000000000000080u, 0x0000000000000000u, 6},
           {0x7F7F7F7F7F7F7F7Fu, 0xFF7F7F7F7F7F7F7Fu, 7},
       }) {
    EXPECT_EQ(SameBytes(c.a, c.b), c.same) << std::hex << c.a << " " << c.b;
  }
}

}  // namespace
}  // namespace quenvar
