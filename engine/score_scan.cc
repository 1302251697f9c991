#include "engine/score_scan.h"

#include <algorithm>

#include "engine/score_scan_kernels.h"
#include "engine/wrapping.h"

namespace quenvar {

int32_t BlockBoundOf(const ScoreScan& scan, uint32_t block) {
  const BlockBound& bound = scan.block;
  const BoundSummaries summaries = BoundSummariesOf(scan);
  const uint32_t foreign = summaries.foreign[block];
  const uint32_t shared = summaries.shared[block];
  return bound.block_base + __builtin_popcount(foreign & ~bound.word_mask) * bound.foreign_unit +
         __builtin_popcount(shared & bound.word_mask) * bound.shared_unit;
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
  for (uint32_t first = from; first < count; first += kScanBlock) {
    if (scan.bounded && BlockBoundOf(scan, first / kScanBlock) < threshold) continue;
    int found = 0;
    for (uint32_t i = first; i < std::min(first + kScanBlock, count); ++i) {
      if (scan.end_excludes && scan.columns.other_end[i] == scan.end_key) continue;
      const int32_t score = EntryScore(scan, i);
      if (score < threshold) continue;
      hits.offset[found] = i;
      hits.score[found] = score;
      ++found;
    }
    if (found != 0) {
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

bool RunsAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}

}  // namespace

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
