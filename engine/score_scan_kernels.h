// The vector kernels of the score scan, one per instruction set.
#pragma once

#include <cstdint>

#include "engine/score_scan.h"

namespace quenvar {

/// The blocks of a scan, the last one perhaps short.
inline uint32_t BlockCount(const ScoreScan& scan) {
  return (scan.columns.count + kScanBlock - 1) / kScanBlock;
}

/// Whether the entries' bounds count their matching places themselves:
/// wherever a matching place adds to the score, since their letters bound
/// the places only loosely. The kernels' walk then has its places-counting
/// instance.
inline bool BoundsCountPlaces(const ScoreScan& scan) {
  return scan.bounded && scan.bound.match_unit > 0;
}

/// Of the fewest and the most letters of a kind an entry of a block holds,
/// the count that makes a term with `unit` per letter largest.
template <class Count>
inline const Count& CountForLargest(int32_t unit, const Count& fewest, const Count& most) {
  return unit >= 0 ? most : fewest;
}

/// The walk every vector kernel takes: spans of kSpan blocks bounded at
/// once by `open_blocks`, of which, when a letter the word lacks rules an
/// entry out, only those stay open that hold an entry made of the word's
/// letters alone, as `block_within_word` tells (a vector step a block,
/// where the entries' bounds take a dozen); in each span, groups of
/// kGroupBlocks blocks that hold an open block have their entries' own
/// bounds taken by `live_entries` (a bit per entry), and a group with live
/// entries is scored by `score_group`. Where `live_entries` counts the
/// entries' matching places, it leaves them in `matches` (a byte per entry
/// of the group), and `score_group` takes them from there. The walk stops
/// after the first group with hits. Inlined into each kernel, so that the
/// steps it calls are compiled for that kernel's instructions.
template <uint32_t kSpan, uint32_t kGroupBlocks,
          unsigned (*open_blocks)(const ScoreScan&, uint32_t first, int32_t threshold),
          bool (*block_within_word)(const ScoreScan&, uint32_t block),
          uint64_t (*live_entries)(const ScoreScan&, uint32_t g, unsigned open, int32_t threshold,
                                   uint8_t* matches),
          int (*score_group)(const ScoreScan&, uint32_t g, uint64_t live, int32_t threshold,
                             const uint8_t* matches, ScanHits&)>
[[gnu::always_inline]] inline int ScanGroups(const ScoreScan& scan, uint32_t& from,
                                             int32_t threshold, ScanHits& hits) {
  if (!scan.sums_fit_bytes) return ScanPortable(scan, from, threshold, hits);
  constexpr unsigned kGroupMask = (1u << kGroupBlocks) - 1;
  const uint32_t blocks = BlockCount(scan);
  const bool within_word = scan.bounded && scan.bound.foreign_entry < threshold;
  alignas(64) uint8_t matches[kGroupBlocks * kScanBlock];
  for (uint32_t span = from / kScanBlock; span < blocks; span += kSpan) {
    unsigned open = open_blocks(scan, span, threshold);
    if (within_word) {
      unsigned kept = 0;
      for (unsigned left = open; left != 0; left &= left - 1) {
        const unsigned b = static_cast<unsigned>(__builtin_ctz(left));
        if (block_within_word(scan, span + b)) kept |= 1u << b;
      }
      open = kept;
    }
    while (open != 0) {
      const unsigned group = static_cast<unsigned>(__builtin_ctz(open)) / kGroupBlocks;
      const unsigned group_blocks = open >> (group * kGroupBlocks) & kGroupMask;
      open &= ~(kGroupMask << (group * kGroupBlocks));
      const uint32_t g = (span + group * kGroupBlocks) * kScanBlock;
      const uint64_t live = live_entries(scan, g, group_blocks, threshold, matches);
      if (live == 0) continue;
      const int found = score_group(scan, g, live, threshold, matches, hits);
      if (found != 0) {
        from = g + kGroupBlocks * kScanBlock;
        return found;
      }
    }
  }
  from = scan.columns.count;
  return 0;
}

/// Sixty-four entries a step: byte sums in 512-bit vectors, scores sixteen
/// at a time.
int ScanAvx512(const ScoreScan& scan, uint32_t& from, int32_t threshold, ScanHits& hits);
/// Thirty-two entries a step: byte sums in 256-bit vectors, scores eight at
/// a time.
int ScanAvx2(const ScoreScan& scan, uint32_t& from, int32_t threshold, ScanHits& hits);

}  // namespace quenvar
