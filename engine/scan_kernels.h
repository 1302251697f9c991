// What the scan kernels of each instruction set share.
#pragma once

#include <cstdint>

#include "engine/bound_scan.h"

namespace quenvar {

/// A bound of every entry of a block: base + foreign_unit * |foreign[b] and
/// not the word's letters| + shared_unit * |shared[b] and the word's letters|.
/// Each unit is paired with the summary that makes its term largest: the
/// letters some entry has when the unit adds, those all have when it takes.
struct BlockTerms {
  const uint32_t* foreign = nullptr;
  const uint32_t* shared = nullptr;
  int32_t base = 0;

  static BlockTerms Of(const BucketScan& scan);
};

/// The blocks of a scan, the last one perhaps short.
inline uint32_t BlockCount(const BucketScan& scan) {
  return (scan.count + kScanBlock - 1) / kScanBlock;
}

/// What the letters add to a bound: foreign_unit for each letter of
/// `foreign_letters` the word lacks, shared_unit for each of `shared_letters`
/// it has.
int32_t LetterBound(const BucketScan& scan, uint32_t foreign_letters, uint32_t shared_letters);

/// The portable bound of entry `i`, for the entries no vector step covers.
int32_t EntryBound(const BucketScan& scan, uint32_t i);

/// Writes `first` plus the place of each set bit of `passing` to `hits`, in
/// ascending order, and returns how many.
int ReportHits(unsigned passing, uint32_t first, uint32_t* hits);

/// The walk both vector kernels take: groups of `kGroup` blocks from the one
/// holding `from`; each block `open_blocks` leaves open is bounded entry by
/// entry with `passing_entries` (entries before `from` excluded), and the
/// walk stops after the first block with hits. Inlined into each kernel, so
/// that the steps it calls are compiled for that kernel's instructions.
template <uint32_t kGroup,
          unsigned (*open_blocks)(const BucketScan&, const BlockTerms&, uint32_t, int32_t),
          unsigned (*passing_entries)(const BucketScan&, uint32_t, uint32_t, int32_t)>
[[gnu::always_inline]] inline int ScanByBlocks(const BucketScan& scan, uint32_t& from,
                                               int32_t threshold, uint32_t* hits) {
  const BlockTerms terms = BlockTerms::Of(scan);
  const uint32_t start = from;
  for (uint32_t first = start / kScanBlock; first < BlockCount(scan); first += kGroup) {
    for (unsigned open = open_blocks(scan, terms, first, threshold); open != 0;
         open &= open - 1) {
      const uint32_t i = (first + static_cast<uint32_t>(__builtin_ctz(open))) * kScanBlock;
      const unsigned passing = passing_entries(scan, i, start, threshold);
      if (passing != 0) {
        from = i + kScanBlock;
        return ReportHits(passing, i, hits);
      }
    }
  }
  from = scan.count;
  return 0;
}

int ScanAvx2(const BucketScan& scan, uint32_t& from, int32_t threshold, uint32_t* hits);
int ScanAvx512(const BucketScan& scan, uint32_t& from, int32_t threshold, uint32_t* hits);

}  // namespace quenvar
