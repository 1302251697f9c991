// The bound scan sixteen entries, or sixteen blocks, at a time.
#include <immintrin.h>

#include "engine/scan_kernels.h"

#define QUENVAR_AVX512 [[gnu::target("avx512f,avx512bw,avx512vl,avx512vpopcntdq,popcnt")]]

namespace quenvar {
namespace {

static_assert(kScanBlock == 16, "one block is one vector of entries");

/// The first `count` of sixteen lanes, all of them from 16 up.
__mmask16 FirstLanes(uint32_t count) {
  return count >= 16 ? 0xFFFF : static_cast<__mmask16>((1u << count) - 1);
}

/// Which of the sixteen blocks from `first` hold an entry that may reach
/// `threshold`, as a bit set.
QUENVAR_AVX512 unsigned OpenBlocks(const BucketScan& scan, const BlockTerms& terms,
                                   uint32_t first, int32_t threshold) {
  const __mmask16 lanes = FirstLanes(BlockCount(scan) - first);
  const __m512i word_mask = _mm512_set1_epi32(static_cast<int>(scan.word_mask));
  const __m512i foreign = _mm512_maskz_loadu_epi32(lanes, terms.foreign + first);
  const __m512i shared = _mm512_maskz_loadu_epi32(lanes, terms.shared + first);
  __m512i bound = _mm512_set1_epi32(terms.base);
  bound = _mm512_add_epi32(bound, _mm512_mullo_epi32(
      _mm512_popcnt_epi32(_mm512_andnot_si512(word_mask, foreign)),
      _mm512_set1_epi32(scan.foreign_unit)));
  bound = _mm512_add_epi32(bound, _mm512_mullo_epi32(
      _mm512_popcnt_epi32(_mm512_and_si512(shared, word_mask)),
      _mm512_set1_epi32(scan.shared_unit)));
  return _mm512_mask_cmpge_epi32_mask(lanes, bound, _mm512_set1_epi32(threshold));
}

/// The same-byte counts of the eight prefixes at `prefix` picked by
/// `lanes` (0 elsewhere), one per 32-bit lane.
QUENVAR_AVX512 __m256i SameBytes8(const uint64_t* prefix, __mmask8 lanes, __m512i word) {
  const __mmask64 equal = _mm512_cmpeq_epi8_mask(_mm512_maskz_loadu_epi64(lanes, prefix), word);
  const __m512i sums = _mm512_sad_epu8(_mm512_maskz_set1_epi8(equal, 1), _mm512_setzero_si512());
  return _mm512_cvtepi64_epi32(sums);
}

/// Which entries from `i` on, among the `lanes` of its vector, reach
/// `threshold`, as a bit set.
QUENVAR_AVX512 unsigned PassingEntries(const BucketScan& scan, uint32_t i, __mmask16 lanes,
                                       int32_t threshold) {
  const __m512i word_mask = _mm512_set1_epi32(static_cast<int>(scan.word_mask));
  const __m512i word_prefix = _mm512_set1_epi64(static_cast<int64_t>(scan.word_prefix));
  const __m512i mask = _mm512_maskz_loadu_epi32(lanes, scan.letter_mask + i);
  const __m512i total = _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(lanes, scan.letter_total + i));
  const __m512i other_end = _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(lanes, scan.other_end + i));
  const __m512i same_bytes = _mm512_inserti64x4(
      _mm512_castsi256_si512(SameBytes8(scan.prefix + i, static_cast<__mmask8>(lanes), word_prefix)),
      SameBytes8(scan.prefix + i + 8, static_cast<__mmask8>(lanes >> 8), word_prefix), 1);
  __m512i bound = _mm512_set1_epi32(scan.base);
  bound = _mm512_add_epi32(bound, _mm512_mullo_epi32(
      _mm512_popcnt_epi32(_mm512_andnot_si512(word_mask, mask)),
      _mm512_set1_epi32(scan.foreign_unit)));
  bound = _mm512_add_epi32(bound, _mm512_mullo_epi32(
      _mm512_popcnt_epi32(_mm512_and_si512(mask, word_mask)),
      _mm512_set1_epi32(scan.shared_unit)));
  bound = _mm512_mask_add_epi32(
      bound, _mm512_cmpeq_epi32_mask(total, _mm512_set1_epi32(scan.word_total)), bound,
      _mm512_set1_epi32(scan.same_total_delta));
  bound = _mm512_mask_add_epi32(
      bound, _mm512_cmpeq_epi32_mask(other_end, _mm512_set1_epi32(scan.end_key)), bound,
      _mm512_set1_epi32(scan.end_delta));
  bound = _mm512_add_epi32(bound, _mm512_mullo_epi32(same_bytes,
                                                     _mm512_set1_epi32(scan.position_unit)));
  return _mm512_mask_cmpge_epi32_mask(lanes, bound, _mm512_set1_epi32(threshold));
}

}  // namespace

QUENVAR_AVX512 int ScanAvx512(const BucketScan& scan, uint32_t& from, int32_t threshold,
                              uint32_t* hits) {
  const BlockTerms terms = BlockTerms::Of(scan);
  const uint32_t start = from;
  for (uint32_t first = start / kScanBlock; first < BlockCount(scan); first += 16) {
    for (unsigned open = OpenBlocks(scan, terms, first, threshold); open != 0;
         open &= open - 1) {
      const uint32_t i = (first + static_cast<uint32_t>(__builtin_ctz(open))) * kScanBlock;
      // Entries before `start` were scanned by an earlier call.
      const uint32_t skipped = start > i ? start - i : 0;
      const __mmask16 lanes = FirstLanes(scan.count - i) & ~FirstLanes(skipped);
      const unsigned passing = PassingEntries(scan, i, lanes, threshold);
      if (passing != 0) {
        from = i + kScanBlock;
        return ReportHits(passing, i, hits);
      }
    }
  }
  from = scan.count;
  return 0;
}

}  // namespace quenvar
