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

/// The portable bound of entry `i`, for the entries no vector step covers.
int32_t EntryBound(const BucketScan& scan, uint32_t i);

/// Writes `first` plus the place of each set bit of `passing` to `hits`, in
/// ascending order, and returns how many.
int ReportHits(unsigned passing, uint32_t first, uint32_t* hits);

int ScanAvx2(const BucketScan& scan, uint32_t& from, int32_t threshold, uint32_t* hits);
int ScanAvx512(const BucketScan& scan, uint32_t& from, int32_t threshold, uint32_t* hits);

}  // namespace quenvar
