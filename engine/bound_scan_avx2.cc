// The bound scan eight entries, or eight blocks, at a time.
#include <immintrin.h>

#include <algorithm>

#include "engine/scan_kernels.h"

#define QUENVAR_AVX2 [[gnu::target("avx2,popcnt")]]

namespace quenvar {
namespace {

/// Bits set in each 32-bit lane, from a nibble lookup table.
QUENVAR_AVX2 __m256i PopCount32(__m256i v) {
  const __m256i nibbles = _mm256_set1_epi8(0x0F);
  const __m256i nibble_bits = _mm256_setr_epi8(
      0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4,
      0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
  const __m256i low = _mm256_shuffle_epi8(nibble_bits, _mm256_and_si256(v, nibbles));
  const __m256i high = _mm256_shuffle_epi8(
      nibble_bits, _mm256_and_si256(_mm256_srli_epi16(v, 4), nibbles));
  const __m256i bytes = _mm256_add_epi8(low, high);
  return _mm256_madd_epi16(_mm256_maddubs_epi16(bytes, _mm256_set1_epi8(1)),
                           _mm256_set1_epi16(1));
}

/// The lanes with a 32-bit value that passes `limit`, as a bit set.
QUENVAR_AVX2 unsigned Reaching(__m256i bound, __m256i limit) {
  const __m256i failing = _mm256_cmpgt_epi32(limit, bound);
  return 0xFFu & ~static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(failing)));
}

/// `bound` plus foreign_unit for each letter of `foreign_letters` the word
/// lacks and shared_unit for each of `shared_letters` it has, per lane.
QUENVAR_AVX2 __m256i AddLetterTerms(__m256i bound, const BucketScan& scan,
                                    __m256i foreign_letters, __m256i shared_letters) {
  const __m256i word_mask = _mm256_set1_epi32(static_cast<int>(scan.word_mask));
  bound = _mm256_add_epi32(bound, _mm256_mullo_epi32(
      PopCount32(_mm256_andnot_si256(word_mask, foreign_letters)),
      _mm256_set1_epi32(scan.foreign_unit)));
  return _mm256_add_epi32(bound, _mm256_mullo_epi32(
      PopCount32(_mm256_and_si256(shared_letters, word_mask)), _mm256_set1_epi32(scan.shared_unit)));
}

/// Which of the eight blocks from `first` hold an entry that may reach
/// `threshold`, as a bit set.
QUENVAR_AVX2 unsigned OpenBlocks(const BucketScan& scan, const BlockTerms& terms,
                                 uint32_t first, int32_t threshold) {
  const uint32_t left = BlockCount(scan) - first;
  const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(std::min(left, 8u))),
                                           _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  const __m256i bound = AddLetterTerms(
      _mm256_set1_epi32(terms.base), scan,
      _mm256_maskload_epi32(reinterpret_cast<const int*>(terms.foreign + first), lanes),
      _mm256_maskload_epi32(reinterpret_cast<const int*>(terms.shared + first), lanes));
  const unsigned present = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(lanes)));
  return Reaching(bound, _mm256_set1_epi32(threshold)) & present;
}

/// For each of the four 8-byte prefixes at `prefix`, the bytes equal to
/// `word`'s, in the low half of its 64-bit lane.
QUENVAR_AVX2 __m256i SameBytes4(const uint64_t* prefix, __m256i word) {
  const __m256i equal = _mm256_cmpeq_epi8(
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(prefix)), word);
  return _mm256_sad_epu8(_mm256_and_si256(equal, _mm256_set1_epi8(1)),
                         _mm256_setzero_si256());
}

/// The same-byte counts of eight prefixes, one per 32-bit lane, in order.
QUENVAR_AVX2 __m256i SameBytes8(const uint64_t* prefix, __m256i word) {
  // Lanes come out as 0 4 1 5 2 6 3 7 and are put back in order.
  const __m256i interleaved = _mm256_blend_epi32(
      SameBytes4(prefix, word), _mm256_slli_epi64(SameBytes4(prefix + 4, word), 32), 0xAA);
  return _mm256_permutevar8x32_epi32(interleaved, _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7));
}

/// Which of the eight entries from `i`, all inside the scan, reach
/// `threshold`, as a bit set.
QUENVAR_AVX2 unsigned PassingEight(const BucketScan& scan, uint32_t i, int32_t threshold) {
  const __m256i mask = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(scan.letter_mask + i));
  const __m256i total = _mm256_cvtepu8_epi32(
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(scan.letter_total + i)));
  const __m256i other_end = _mm256_cvtepu8_epi32(
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(scan.other_end + i)));
  const __m256i word_prefix = _mm256_set1_epi64x(static_cast<int64_t>(scan.word_prefix));
  __m256i bound = AddLetterTerms(_mm256_set1_epi32(scan.base), scan, mask, mask);
  bound = _mm256_add_epi32(bound, _mm256_and_si256(
      _mm256_cmpeq_epi32(total, _mm256_set1_epi32(scan.word_total)),
      _mm256_set1_epi32(scan.same_total_delta)));
  bound = _mm256_add_epi32(bound, _mm256_and_si256(
      _mm256_cmpeq_epi32(other_end, _mm256_set1_epi32(scan.end_key)),
      _mm256_set1_epi32(scan.end_delta)));
  bound = _mm256_add_epi32(bound, _mm256_mullo_epi32(
      SameBytes8(scan.prefix + i, word_prefix), _mm256_set1_epi32(scan.position_unit)));
  return Reaching(bound, _mm256_set1_epi32(threshold));
}

/// Which entries of the block at `i`, from `start` on, reach `threshold`,
/// as a bit set; entries past a whole vector are bounded one at a time.
QUENVAR_AVX2 unsigned PassingEntries(const BucketScan& scan, uint32_t i, uint32_t start,
                                     int32_t threshold) {
  unsigned passing = 0;
  for (uint32_t half = 0; half < kScanBlock; half += 8) {
    const uint32_t at = i + half;
    if (at + 8 <= start) continue;
    if (at + 8 <= scan.count) {
      passing |= PassingEight(scan, at, threshold) << half;
    } else {
      for (uint32_t k = at; k < scan.count && k < at + 8; ++k) {
        if (EntryBound(scan, k) >= threshold) passing |= 1u << (k - i);
      }
    }
  }
  const uint32_t skipped = start > i ? start - i : 0;
  return passing & ~((1u << skipped) - 1);
}

}  // namespace

QUENVAR_AVX2 int ScanAvx2(const BucketScan& scan, uint32_t& from, int32_t threshold,
                          uint32_t* hits) {
  return ScanByBlocks<8, OpenBlocks, PassingEntries>(scan, from, threshold, hits);
}

}  // namespace quenvar
