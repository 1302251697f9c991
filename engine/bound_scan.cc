/*
 * Bounds the score of bucket entries in portable code and picks the scan kernel for the running
 * processor. The scalar scan bounds a whole block from its letter summaries, skips it when that
 * falls short, and otherwise bounds its entries one by one until one reaches the threshold. It
 * leaves the next offset in `from`, so repeated calls walk the bucket.
 */
#include "engine/bound_scan.h"

#include <algorithm>

#include "engine/scan_kernels.h"

namespace quenvar {

int SameBytes(uint64_t a, uint64_t b) {
  // A byte of the difference is zero exactly when adding 0x7F to its low
  // seven bits carries nothing into its top bit and that bit is clear too.
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  const uint64_t difference = a ^ b;
  // No sum passes 0xFE, so no carry crosses into the next byte. An equal byte gives 0x7F, whose
  // complement is a single bit; a difference of 0x80 gives 0xFF and counts nothing.
  const uint64_t nonzero = ((difference & kLow7) + kLow7) | difference | kLow7;
  return __builtin_popcountll(~nonzero);
}

BlockTerms BlockTerms::Of(const BucketScan& scan) {
  BlockTerms terms;
  // A negative unit is charged only for letters all entries share, any other unit for letters some
  // entry has, so the block bound is never below an entry's.
  terms.foreign = scan.foreign_unit >= 0 ? scan.block_any : scan.block_all;
  terms.shared = scan.shared_unit >= 0 ? scan.block_any : scan.block_all;
  terms.base = scan.base + std::max(0, scan.same_total_delta) + std::max(0, scan.end_delta) +
               std::max(0, scan.position_unit) * static_cast<int32_t>(sizeof(uint64_t));
  return terms;
}

int32_t LetterBound(const BucketScan& scan, uint32_t foreign_letters, uint32_t shared_letters) {
  return __builtin_popcount(foreign_letters & ~scan.word_mask) * scan.foreign_unit +
         __builtin_popcount(shared_letters & scan.word_mask) * scan.shared_unit;
}

int32_t EntryBound(const BucketScan& scan, uint32_t i) {
  int32_t bound = scan.base + LetterBound(scan, scan.letter_mask[i], scan.letter_mask[i]);
  if (scan.letter_total[i] == scan.word_total) bound += scan.same_total_delta;
  if (scan.other_end[i] == scan.end_key) bound += scan.end_delta;
  bound += SameBytes(scan.prefix[i], scan.word_prefix) * scan.position_unit;
  return bound;
}

int ReportHits(unsigned passing, uint32_t first, uint32_t* hits) {
  int found = 0;
  // Clearing the lowest set bit each round gives ascending offsets: 0b1010 with `first` 32 writes
  // 33, then 35.
  for (; passing != 0; passing &= passing - 1) {
    hits[found++] = first + static_cast<uint32_t>(__builtin_ctz(passing));
  }
  return found;
}

int ScanScalar(const BucketScan& scan, uint32_t& from, int32_t threshold,
               uint32_t* hits) {
  const BlockTerms terms = BlockTerms::Of(scan);
  for (uint32_t i = from; i < scan.count; ++i) {
    if (i % kScanBlock == 0) {
      const uint32_t block = i / kScanBlock;
      const int32_t block_bound =
          terms.base + LetterBound(scan, terms.foreign[block], terms.shared[block]);
      if (block_bound < threshold) {
        // The loop's own increment adds the last step: 16 becomes 31, then 32.
        i += kScanBlock - 1;
        continue;
      }
    }
    if (EntryBound(scan, i) >= threshold) {
      hits[0] = i;
      from = i + 1;
      return 1;
    }
  }
  from = scan.count;
  return 0;
}

namespace {

bool RunsAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vpopcntdq") &&
         __builtin_cpu_supports("popcnt");
}

bool RunsAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}

}  // namespace

std::vector<NamedScanKernel> AvailableScanKernels() {
  std::vector<NamedScanKernel> kernels = {{"scalar", &ScanScalar}};
  if (RunsAvx2()) kernels.push_back({"avx2", &ScanAvx2});
  if (RunsAvx512()) kernels.push_back({"avx512", &ScanAvx512});
  return kernels;
}

ScanKernel FastestScanKernel() {
  // Relies on the list running from slowest to fastest.
  static const ScanKernel kernel = AvailableScanKernels().back().kernel;
  return kernel;
}

}  // namespace quenvar
