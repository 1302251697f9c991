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

/// `bound` plus foreign_unit for each letter of `foreign_letters` the word
/// lacks and shared_unit for each of `shared_letters` it has, per lane.
QUENVAR_AVX512 __m512i AddLetterTerms(__m512i bound, const BucketScan& scan,
                                      __m512i foreign_letters, __m512i shared_letters) {
  const __m512i word_mask = _mm512_set1_epi32(static_cast<int>(scan.word_mask));
  bound = _mm512_add_epi32(bound, _mm512_mullo_epi32(
      _mm512_popcnt_epi32(_mm512_andnot_si512(word_mask, foreign_letters)),
      _mm512_set1_epi32(scan.foreign_unit)));
  return _mm512_add_epi32(bound, _mm512_mullo_epi32(
      _mm512_popcnt_epi32(_mm512_and_si512(shared_letters, word_mask)),
      _mm512_set1_epi32(scan.shared_unit)));
}

/// Which of the sixteen blocks from `first` hold an entry that may reach
/// `threshold`, as a bit set.
QUENVAR_AVX512 unsigned OpenBlocks(const BucketScan& scan, const BlockTerms& terms,
                                   uint32_t first, int32_t threshold) {
  const __mmask16 lanes = FirstLanes(BlockCount(scan) - first);
  const __m512i bound = AddLetterTerms(_mm512_set1_epi32(terms.base), scan,
                                       _mm512_maskz_loadu_epi32(lanes, terms.foreign + first),
                                       _mm512_maskz_loadu_epi32(lanes, terms.shared + first));
  return _mm512_mask_cmpge_epi32_mask(lanes, bound, _mm512_set1_epi32(threshold));
}

/// The same-byte counts of the eight prefixes at `prefix` picked by
/// `lanes` (0 elsewhere), one per 32-bit lane.
QUENVAR_AVX512 __m256i SameBytes8(const uint64_t* prefix, __mmask8 lanes, __m512i word) {
  const __mmask64 equal = _mm512_cmpeq_epi8_mask(_mm512_maskz_loadu_epi64(lanes, prefix), word);
  const __m512i sums = _mm512_sad_epu8(_mm512_maskz_set1_epi8(equal, 1), _mm512_setzero_si512());
  return _mm512_cvtepi64_epi32(sums);
}

/// Which entries of the block at `i`, from `start` on, reach `threshold`,
/// as a bit set.
QUENVAR_AVX512 unsigned PassingEntries(const BucketScan& scan, uint32_t i, uint32_t start,
                                       int32_t threshold) {
  const uint32_t skipped = start > i ? start - i : 0;
  const __mmask16 lanes = FirstLanes(scan.count - i) & ~FirstLanes(skipped);
  const __m512i word_prefix = _mm512_set1_epi64(static_cast<int64_t>(scan.word_prefix));
  const __m512i mask = _mm512_maskz_loadu_epi32(lanes, scan.letter_mask + i);
  const __m512i total = _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(lanes, scan.letter_total + i));
  const __m512i other_end = _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(lanes, scan.other_end + i));
  const __m512i same_bytes = _mm512_inserti64x4(
      _mm512_castsi256_si512(SameBytes8(scan.prefix + i, static_cast<__mmask8>(lanes), word_prefix)),
      SameBytes8(scan.prefix + i + 8, static_cast<__mmask8>(lanes >> 8), word_prefix), 1);
  __m512i bound = AddLetterTerms(_mm512_set1_epi32(scan.base), scan, mask, mask);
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
  return ScanByBlocks<16, OpenBlocks, PassingEntries>(scan, from, threshold, hits);
}

}  // namespace quenvar
