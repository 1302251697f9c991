// The score scan sixty-four entries at a time.
#include <immintrin.h>

#include <algorithm>
#include <climits>

#include "engine/score_scan_kernels.h"

#define QUENVAR_AVX512 [[gnu::target("avx512f,avx512bw,avx512vl,avx512vpopcntdq,popcnt")]]

namespace quenvar {
namespace {

/// Entries of one step: four blocks, one byte vector.
constexpr uint32_t kGroup = 64;
constexpr uint32_t kBlocksPerGroup = kGroup / kScanBlock;
static_assert(kScanBlock == 16, "a block is one vector of 32-bit scores");

/// The first `count` of sixteen lanes, all of them from 16 up.
__mmask16 FirstLanes16(uint32_t count) {
  return count >= 16 ? 0xFFFF : static_cast<__mmask16>((1u << count) - 1);
}

/// The first `count` of sixty-four lanes.
__mmask64 FirstLanes64(uint32_t count) {
  return count >= 64 ? ~__mmask64{0} : (__mmask64{1} << count) - 1;
}

/// `sum` plus each lane of `counts` times `unit`.
QUENVAR_AVX512 __m512i AddTimes(__m512i sum, __m512i counts, int32_t unit) {
  return _mm512_add_epi32(sum, _mm512_mullo_epi32(counts, _mm512_set1_epi32(unit)));
}

/// Which of the sixteen blocks from `first` may hold an entry that reaches
/// `threshold`, as a bit set.
QUENVAR_AVX512 unsigned OpenBlocks(const ScoreScan& scan, uint32_t first, int32_t threshold) {
  const __mmask16 lanes = FirstLanes16(BlockCount(scan) - first);
  if (!scan.bounded) return lanes;
  const ScanBounds& bound = scan.bound;
  const __m512i word_mask = _mm512_set1_epi32(static_cast<int>(bound.word_mask));
  const __m512i all = _mm512_maskz_loadu_epi32(lanes, scan.columns.block_all + first);
  const __m512i any = _mm512_maskz_loadu_epi32(lanes, scan.columns.block_any + first);
  const __m512i fewest_shared = _mm512_popcnt_epi32(_mm512_and_si512(all, word_mask));
  const __m512i most_shared = _mm512_popcnt_epi32(_mm512_and_si512(any, word_mask));
  const __m512i fewest_foreign = _mm512_popcnt_epi32(_mm512_andnot_si512(word_mask, all));
  const __m512i most_foreign = _mm512_popcnt_epi32(_mm512_andnot_si512(word_mask, any));
  __m512i least = _mm512_set1_epi32(INT32_MAX);
  for (const LinearBound& form : bound.Forms()) {
    __m512i sum = _mm512_set1_epi32(form.base);
    sum = AddTimes(sum, CountForLargest(form.shared_unit, fewest_shared, most_shared), form.shared_unit);
    sum = AddTimes(sum, CountForLargest(form.foreign_unit, fewest_foreign, most_foreign), form.foreign_unit);
    least = _mm512_min_epi32(least, sum);
  }
  return _mm512_mask_cmpge_epi32_mask(lanes, least, _mm512_set1_epi32(threshold));
}

/// Whether block `block` holds an entry whose letters are all the word's.
QUENVAR_AVX512 bool BlockWithinWord(const ScoreScan& scan, uint32_t block) {
  const uint32_t at = block * kScanBlock;
  const __mmask16 lanes = FirstLanes16(scan.columns.count - at);
  const __m512i letters = _mm512_maskz_loadu_epi32(lanes, scan.columns.letter_mask + at);
  const __m512i outside = _mm512_set1_epi32(static_cast<int>(~scan.bound.word_mask));
  return _mm512_mask_testn_epi32_mask(lanes, letters, outside) != 0;
}

/// The places of each entry of the group from entry `g` where it has the
/// word's byte, one byte per entry.
QUENVAR_AVX512 __m512i MatchingPlaces(const ScoreScan& scan, uint32_t g) {
  const BucketColumns& columns = scan.columns;
  __m512i matches = _mm512_setzero_si512();
  const __m512i one = _mm512_set1_epi8(1);
  for (int p = 0; p < scan.places; ++p) {
    const __m512i bytes = _mm512_loadu_si512(columns.places + size_t{static_cast<uint32_t>(p)} * columns.place_stride + g);
    const __mmask64 equal = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(static_cast<char>(scan.place_bytes[p])));
    matches = _mm512_mask_add_epi8(matches, equal, matches, one);
  }
  return matches;
}

/// The bounds of the sixteen entries from `first` (see EntryBoundOf), but
/// for their two yes/no terms, with their places as `matches` counts them
/// (one byte per entry; null where a matching place adds nothing).
QUENVAR_AVX512 [[gnu::always_inline]] inline __m512i EntryLetterBounds(
    const ScoreScan& scan, uint32_t first, __mmask16 lanes, const uint8_t* matches) {
  const ScanBounds& bound = scan.bound;
  const __m512i word_mask = _mm512_set1_epi32(static_cast<int>(bound.word_mask));
  const __m512i letters = _mm512_maskz_loadu_epi32(lanes, scan.columns.letter_mask + first);
  const __m512i shared = _mm512_popcnt_epi32(_mm512_and_si512(word_mask, letters));
  const __m512i foreign = _mm512_popcnt_epi32(_mm512_andnot_si512(word_mask, letters));
  const __m512i total = _mm512_cvtepu8_epi32(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(scan.columns.letter_total + first)));
  const __m512i further = _mm512_sub_epi32(total, _mm512_add_epi32(shared, foreign));
  const __m512i climbing = _mm512_min_epi32(further, _mm512_set1_epi32(bound.repeats));
  __m512i sum = _mm512_set1_epi32(scan.base);
  sum = AddTimes(sum, shared, bound.first_shared);
  sum = AddTimes(sum, foreign, bound.first_foreign);
  sum = AddTimes(sum, further, bound.flat);
  if (bound.repeats > 0) sum = AddTimes(sum, climbing, bound.climb - bound.flat);
  if (matches != nullptr) {
    const __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(matches));
    sum = AddTimes(sum, _mm512_cvtepu8_epi32(bytes), bound.match_unit);
  }
  return sum;
}

/// The entries of the blocks `open` of the group from entry `g` whose own
/// bound may reach `threshold`, a bit each: a block's bound is loose where
/// its entries differ, and an entry's is cheaper than its score. Entries
/// the scan excludes are left out. With kExactPlaces, for weights under
/// which a matching place adds, the bound counts the entries' matching
/// places themselves, which it writes to `matches`.
template <bool kExactPlaces>
QUENVAR_AVX512 uint64_t LiveEntries(const ScoreScan& scan, uint32_t g, unsigned open,
                                    int32_t threshold, uint8_t* matches) {
  if constexpr (kExactPlaces) _mm512_store_si512(matches, MatchingPlaces(scan, g));
  uint64_t lanes = 0;
  for (unsigned b = 0; b < kBlocksPerGroup; ++b) {
    if (open >> b & 1) lanes |= uint64_t{0xFFFF} << (b * kScanBlock);
  }
  lanes &= FirstLanes64(scan.columns.count - g);
  const __mmask64 end_match = _mm512_cmpeq_epi8_mask(
      _mm512_loadu_si512(scan.columns.other_end + g), _mm512_set1_epi8(static_cast<char>(scan.end_key)));
  if (scan.end_excludes) lanes &= ~end_match;
  if (!scan.bounded) return lanes;
  const __mmask64 same_total = _mm512_cmpeq_epi8_mask(
      _mm512_loadu_si512(scan.columns.letter_total + g), _mm512_set1_epi8(static_cast<char>(scan.word_total)));
  const __m512i same_total_delta = _mm512_set1_epi32(scan.same_total_delta);
  const __m512i end_delta = _mm512_set1_epi32(scan.end_delta);
  const __m512i bar = _mm512_set1_epi32(threshold);
  uint64_t live = 0;
  for (unsigned b = 0; b < kBlocksPerGroup; ++b) {
    const unsigned at = b * kScanBlock;
    const auto block_lanes = static_cast<__mmask16>(lanes >> at);
    if (block_lanes == 0) continue;
    const uint8_t* block_matches = kExactPlaces ? matches + at : nullptr;
    __m512i sum = EntryLetterBounds(scan, g + at, block_lanes, block_matches);
    sum = _mm512_mask_add_epi32(sum, static_cast<__mmask16>(same_total >> at), sum, same_total_delta);
    sum = _mm512_mask_add_epi32(sum, static_cast<__mmask16>(end_match >> at), sum, end_delta);
    live |= uint64_t{_mm512_mask_cmpge_epi32_mask(block_lanes, sum, bar)} << at;
  }
  return live;
}

/// The per-entry sums of a group, one byte per entry.
struct GroupSums {
  alignas(64) uint8_t common[kGroup];
  alignas(64) uint8_t present[kGroup];
  alignas(64) uint8_t shared[kGroup];
  alignas(64) uint8_t matches[kGroup];
  alignas(64) uint8_t total[kGroup];
  __mmask64 same_total;
  __mmask64 end_match;
};

/// The sums of the group from entry `g`; its matching places from
/// `counted` where they were counted already.
QUENVAR_AVX512 GroupSums SumGroup(const ScoreScan& scan, uint32_t g, const uint8_t* counted) {
  const BucketColumns& columns = scan.columns;
  __m512i common = _mm512_setzero_si512();
  __m512i present = _mm512_setzero_si512();
  __m512i shared = _mm512_setzero_si512();
  for (int k = 0; k < scan.letter_kinds; ++k) {
    const __m512i c = _mm512_loadu_si512(columns.letter_counts + scan.letters[k] * columns.letter_stride + g);
    const __m512i w = _mm512_set1_epi8(static_cast<char>(scan.counts[k]));
    common = _mm512_add_epi8(common, _mm512_min_epu8(c, w));
    shared = _mm512_add_epi8(shared, c);
    present = _mm512_mask_add_epi8(present, _mm512_test_epi8_mask(c, c), present, w);
  }
  const __m512i matches = counted != nullptr ? _mm512_load_si512(counted) : MatchingPlaces(scan, g);
  const __m512i total = _mm512_loadu_si512(columns.letter_total + g);
  const __m512i ends = _mm512_loadu_si512(columns.other_end + g);
  GroupSums sums;
  _mm512_store_si512(sums.common, common);
  _mm512_store_si512(sums.present, present);
  _mm512_store_si512(sums.shared, shared);
  _mm512_store_si512(sums.matches, matches);
  _mm512_store_si512(sums.total, total);
  sums.same_total = _mm512_cmpeq_epi8_mask(total, _mm512_set1_epi8(static_cast<char>(scan.word_total)));
  sums.end_match = _mm512_cmpeq_epi8_mask(ends, _mm512_set1_epi8(static_cast<char>(scan.end_key)));
  return sums;
}

/// `sum` plus the sixteen bytes at `bytes` times `unit`.
QUENVAR_AVX512 __m512i AddTimes(__m512i sum, const uint8_t* bytes, int32_t unit) {
  return AddTimes(sum, _mm512_cvtepu8_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(bytes))), unit);
}

/// Scores the entries `live` (a bit each) of the group from entry `g` and
/// writes those reaching `threshold` to `hits`; returns how many. With
/// kExactPlaces, the entries' matching places are those LiveEntries left in
/// `matches`.
template <bool kExactPlaces>
QUENVAR_AVX512 int ScoreGroup(const ScoreScan& scan, uint32_t g, uint64_t live, int32_t threshold,
                              const uint8_t* matches, ScanHits& hits) {
  const GroupSums sums = SumGroup(scan, g, kExactPlaces ? matches : nullptr);
  const __m512i first_offsets = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  int found = 0;
  for (unsigned b = 0; b < kBlocksPerGroup; ++b) {
    const unsigned at = b * kScanBlock;
    const __mmask16 lanes = static_cast<__mmask16>(live >> at);
    if (lanes == 0) continue;
    __m512i score = _mm512_set1_epi32(scan.base);
    score = AddTimes(score, sums.common + at, scan.per_common);
    score = AddTimes(score, sums.present + at, scan.per_present);
    score = AddTimes(score, sums.shared + at, scan.per_shared);
    score = AddTimes(score, sums.total + at, scan.per_total);
    score = AddTimes(score, sums.matches + at, scan.per_match);
    score = _mm512_mask_add_epi32(score, static_cast<__mmask16>(sums.same_total >> at), score,
                                  _mm512_set1_epi32(scan.same_total_delta));
    score = _mm512_mask_add_epi32(score, static_cast<__mmask16>(sums.end_match >> at), score,
                                  _mm512_set1_epi32(scan.end_delta));
    const __mmask16 passing = _mm512_mask_cmpge_epi32_mask(lanes, score, _mm512_set1_epi32(threshold));
    if (passing == 0) continue;
    // Compressed in registers and stored whole: the arrays have room for a
    // full vector after every earlier block's hits.
    const __m512i offsets = _mm512_add_epi32(first_offsets, _mm512_set1_epi32(static_cast<int>(g + at)));
    _mm512_storeu_si512(hits.offset + found, _mm512_maskz_compress_epi32(passing, offsets));
    _mm512_storeu_si512(hits.score + found, _mm512_maskz_compress_epi32(passing, score));
    found += __builtin_popcount(passing);
  }
  return found;
}

}  // namespace

QUENVAR_AVX512 int ScanAvx512(const ScoreScan& scan, uint32_t& from, int32_t threshold,
                              ScanHits& hits) {
  static_assert(kMaxScanHits >= static_cast<int>(kGroup), "a group's hits fit");
  if (BoundsCountPlaces(scan)) {
    return ScanGroups<16, kBlocksPerGroup, OpenBlocks, BlockWithinWord, LiveEntries<true>,
                      ScoreGroup<true>>(scan, from, threshold, hits);
  }
  return ScanGroups<16, kBlocksPerGroup, OpenBlocks, BlockWithinWord, LiveEntries<false>,
                    ScoreGroup<false>>(scan, from, threshold, hits);
}

}  // namespace quenvar
