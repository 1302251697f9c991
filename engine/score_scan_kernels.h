// The vector kernels of the score scan, one per instruction set.
#pragma once

#include <cstdint>

#include "engine/score_scan.h"

namespace quenvar {

/// The blocks of a scan, the last one perhaps short.
inline uint32_t BlockCount(const ScoreScan& scan) {
  return (scan.columns.count + kScanBlock - 1) / kScanBlock;
}

/// Sixty-four entries a step: byte sums in 512-bit vectors, scores sixteen
/// at a time.
int ScanAvx512(const ScoreScan& scan, uint32_t& from, int32_t threshold, ScanHits& hits);
/// Thirty-two entries a step: byte sums in 256-bit vectors, scores eight at
/// a time.
int ScanAvx2(const ScoreScan& scan, uint32_t& from, int32_t threshold, ScanHits& hits);

}  // namespace quenvar
