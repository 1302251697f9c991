/*
 * Scores the entries of a bucket in plain 32-bit arithmetic and picks the scan kernel to use on
 * this processor. The portable scan narrows in three steps: a block's bound can dismiss sixteen
 * entries at once, an entry's bound dismisses one, and what is left gets its exact score. Both
 * bounds are used only when the scan is marked bounded, as their signed sums rely on nothing
 * wrapping, while the exact score may wrap.
 */
#include "engine/score_scan.h"

#include <algorithm>
#include <climits>

#include "engine/score_scan_kernels.h"
#include "engine/wrapping.h"

namespace quenvar {

int32_t BlockBoundOf(const ScoreScan& scan, uint32_t block) {
  const ScanBounds& bound = scan.bound;
  const uint32_t all = scan.columns.block_all[block];
  const uint32_t any = scan.columns.block_any[block];
  const int fewest_shared = __builtin_popcount(all & bound.word_mask);
  const int most_shared = __builtin_popcount(any & bound.word_mask);
  const int fewest_foreign = __builtin_popcount(all & ~bound.word_mask);
  const int most_foreign = __builtin_popcount(any & ~bound.word_mask);
  int32_t least = INT32_MAX;
  // Each form alone bounds the whole block, so the least one does too. With no forms the result
  // stays INT32_MAX and the block is never passed over.
  for (const LinearBound& form : bound.Forms()) {
    least = std::min(least, form.base +
                                form.shared_unit * CountForLargest(form.shared_unit, fewest_shared, most_shared) +
                                form.foreign_unit * CountForLargest(form.foreign_unit, fewest_foreign, most_foreign));
  }
  return least;
}

int32_t EntryBoundOf(const ScoreScan& scan, uint32_t i) {
  const BucketColumns& columns = scan.columns;
  const ScanBounds& bound = scan.bound;
  const int32_t shared = __builtin_popcount(columns.letter_mask[i] & bound.word_mask);
  const int32_t foreign = __builtin_popcount(columns.letter_mask[i] & ~bound.word_mask);
  const int32_t total = columns.letter_total[i];
  // With a total of 6, three shared letters and one foreign, 2 further occurrences remain; if
  // repeats is 1, one counts at climb and the other at flat.
  const int32_t further = total - shared - foreign;
  const int32_t climbing = std::min(further, bound.repeats);
  int32_t sum = scan.base + bound.first_shared * shared + bound.first_foreign * foreign +
                bound.climb * climbing + bound.flat * (further - climbing) +
                bound.match_unit * std::min(scan.places, shared + bound.match_extra);
  if (total == scan.word_total) sum += scan.same_total_delta;
  if (columns.other_end[i] == scan.end_key) sum += scan.end_delta;
  return sum;
}

int32_t EntryScore(const ScoreScan& scan, uint32_t i) {
  const BucketColumns& columns = scan.columns;
  uint32_t common = 0;
  uint32_t present = 0;
  uint32_t shared = 0;
  for (int k = 0; k < scan.letter_kinds; ++k) {
    const uint32_t c = columns.letter_counts[scan.letters[k] * columns.letter_stride + i];
    const uint32_t w = scan.counts[k];
    common += std::min(w, c);
    shared += c;
    // Adds the word's count, not the entry's, so that present + shared - 2 * common is the sum of
    // |w - c| over letters both hold: w = 2 and c = 3 give 2 + 3 - 4 = 1.
    if (c != 0) present += w;
  }
  uint32_t matches = 0;
  for (int p = 0; p < scan.places; ++p) {
    matches += columns.places[size_t{static_cast<uint32_t>(p)} * columns.place_stride + i] ==
               scan.place_bytes[p];
  }
  const uint32_t total = columns.letter_total[i];
  uint32_t score = Bits(scan.base) + Bits(scan.per_common) * common +
                   Bits(scan.per_present) * present + Bits(scan.per_shared) * shared +
                   Bits(scan.per_total) * total + Bits(scan.per_match) * matches;
  if (total == scan.word_total) score += Bits(scan.same_total_delta);
  if (columns.other_end[i] == scan.end_key) score += Bits(scan.end_delta);
  return Wrapped(score);
}

int ScanPortable(const ScoreScan& scan, uint32_t& from, int32_t threshold, ScanHits& hits) {
  const uint32_t count = scan.columns.count;
  // `from` must be a multiple of kScanBlock, or the summary read would belong to other entries.
  for (uint32_t first = from; first < count; first += kScanBlock) {
    if (scan.bounded && BlockBoundOf(scan, first / kScanBlock) < threshold) continue;
    int found = 0;
    for (uint32_t i = first; i < std::min(first + kScanBlock, count); ++i) {
      if (scan.end_excludes && scan.columns.other_end[i] == scan.end_key) continue;
      if (scan.bounded && EntryBoundOf(scan, i) < threshold) continue;
      const int32_t score = EntryScore(scan, i);
      if (score < threshold) continue;
      hits.offset[found] = i;
      hits.score[found] = score;
      ++found;
    }
    if (found != 0) {
      // This may pass the end: with 20 entries, hits in the second block leave 32, and the next
      // call finds nothing and sets 20.
      from = first + kScanBlock;
      return found;
    }
  }
  from = count;
  return 0;
}

namespace {

bool RunsAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vpopcntdq") &&
         __builtin_cpu_supports("popcnt");
}

// These are the features the AVX2 kernel is compiled for; without either one it could hit an
// illegal instruction.
bool RunsAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}

}  // namespace

// Keep the order from slowest to fastest, since FastestScanKernel takes the last one.
std::vector<NamedScanKernel> AvailableScanKernels() {
  std::vector<NamedScanKernel> kernels = {{"portable", &ScanPortable}};
  if (RunsAvx2()) kernels.push_back({"avx2", &ScanAvx2});
  if (RunsAvx512()) kernels.push_back({"avx512", &ScanAvx512});
  return kernels;
}

NamedScanKernel FastestScanKernel() {
  static const NamedScanKernel kernel = AvailableScanKernels().back();
  return kernel;
}

}  // namespace quenvar
