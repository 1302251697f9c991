// The score scan thirty-two entries at a time.
#include <immintrin.h>

#include <algorithm>
#include <climits>

#include "engine/score_scan_kernels.h"

#define QUENVAR_AVX2 [[gnu::target("avx2,popcnt")]]

namespace quenvar {
namespace {

/// Entries of one step: two blocks, one byte vector.
constexpr uint32_t kGroup = 32;
constexpr uint32_t kBlocksPerGroup = kGroup / kScanBlock;
/// Blocks bounded by one vector of 32-bit lanes.
constexpr uint32_t kSpan = 8;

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

/// The lanes whose 32-bit value reaches `threshold`, as a bit set.
QUENVAR_AVX2 unsigned Reaching(__m256i values, int32_t threshold) {
  const __m256i failing = _mm256_cmpgt_epi32(_mm256_set1_epi32(threshold), values);
  return 0xFFu & ~static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(failing)));
}

/// The 32-bit values at `from` in the lanes of `lanes`, 0 elsewhere.
QUENVAR_AVX2 __m256i MaskLoad(const uint32_t* from, __m256i lanes) {
  return _mm256_maskload_epi32(reinterpret_cast<const int*>(from), lanes);
}

/// `sum` plus each lane of `counts` times `unit`.
QUENVAR_AVX2 __m256i AddTimes(__m256i sum, __m256i counts, int32_t unit) {
  return _mm256_add_epi32(sum, _mm256_mullo_epi32(counts, _mm256_set1_epi32(unit)));
}

/// The first `count` of eight 32-bit lanes, as a lane mask.
QUENVAR_AVX2 __m256i FirstLanes8(uint32_t count) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(std::min(count, 8u))),
                            _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

/// Which of the eight blocks from `first` may hold an entry that reaches
/// `threshold`, as a bit set.
QUENVAR_AVX2 unsigned OpenBlocks(const ScoreScan& scan, uint32_t first, int32_t threshold) {
  const uint32_t left = std::min(BlockCount(scan) - first, kSpan);
  const unsigned present = (1u << left) - 1;
  if (!scan.bounded) return present;
  const ScanBounds& bound = scan.bound;
  const __m256i lanes = FirstLanes8(left);
  const __m256i word_mask = _mm256_set1_epi32(static_cast<int>(bound.word_mask));
  const __m256i all = MaskLoad(scan.columns.block_all + first, lanes);
  const __m256i any = MaskLoad(scan.columns.block_any + first, lanes);
  const __m256i fewest_shared = PopCount32(_mm256_and_si256(all, word_mask));
  const __m256i most_shared = PopCount32(_mm256_and_si256(any, word_mask));
  const __m256i fewest_foreign = PopCount32(_mm256_andnot_si256(word_mask, all));
  const __m256i most_foreign = PopCount32(_mm256_andnot_si256(word_mask, any));
  __m256i least = _mm256_set1_epi32(INT32_MAX);
  for (const LinearBound& form : bound.Forms()) {
    __m256i sum = _mm256_set1_epi32(form.base);
    sum = AddTimes(sum, CountForLargest(form.shared_unit, fewest_shared, most_shared), form.shared_unit);
    sum = AddTimes(sum, CountForLargest(form.foreign_unit, fewest_foreign, most_foreign), form.foreign_unit);
    least = _mm256_min_epi32(least, sum);
  }
  return Reaching(least, threshold) & present;
}

/// Whether block `block` holds an entry whose letters are all the word's.
QUENVAR_AVX2 bool BlockWithinWord(const ScoreScan& scan, uint32_t block) {
  const __m256i outside = _mm256_set1_epi32(static_cast<int>(~scan.bound.word_mask));
  const uint32_t end = std::min((block + 1) * kScanBlock, scan.columns.count);
  for (uint32_t at = block * kScanBlock; at < end; at += 8) {
    const __m256i lanes = FirstLanes8(end - at);
    const __m256i letters = MaskLoad(scan.columns.letter_mask + at, lanes);
    const __m256i inside = _mm256_and_si256(
        lanes, _mm256_cmpeq_epi32(_mm256_and_si256(letters, outside), _mm256_setzero_si256()));
    if (!_mm256_testz_si256(inside, inside)) return true;
  }
  return false;
}

/// The eight bytes at `bytes` as 32-bit lanes.
QUENVAR_AVX2 __m256i Widen(const uint8_t* bytes) {
  return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes)));
}

/// The lanes of `bytes` (widened) that equal `key`, as a lane mask.
QUENVAR_AVX2 __m256i Equal(const uint8_t* bytes, uint8_t key) {
  return _mm256_cmpeq_epi32(Widen(bytes), _mm256_set1_epi32(key));
}

QUENVAR_AVX2 __m256i Load32(const uint8_t* bytes) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

/// The places of each entry of the group from entry `g` where it has the
/// word's byte, one byte per entry.
QUENVAR_AVX2 __m256i MatchingPlaces(const ScoreScan& scan, uint32_t g) {
  const BucketColumns& columns = scan.columns;
  __m256i matches = _mm256_setzero_si256();
  for (int p = 0; p < scan.places; ++p) {
    const __m256i bytes = Load32(columns.places + size_t{static_cast<uint32_t>(p)} * columns.place_stride + g);
    // An equal byte compares to -1: subtracting it counts one.
    matches = _mm256_sub_epi8(matches, _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(static_cast<char>(scan.place_bytes[p]))));
  }
  return matches;
}

/// The bounds of the eight entries from `first` (see EntryBoundOf), but
/// for their two yes/no terms, with their places as `matches` counts them
/// (one byte per entry; null where a matching place adds nothing).
QUENVAR_AVX2 [[gnu::always_inline]] inline __m256i EntryLetterBounds(
    const ScoreScan& scan, uint32_t first, __m256i lanes, const uint8_t* matches) {
  const ScanBounds& bound = scan.bound;
  const __m256i word_mask = _mm256_set1_epi32(static_cast<int>(bound.word_mask));
  const __m256i letters = MaskLoad(scan.columns.letter_mask + first, lanes);
  const __m256i shared = PopCount32(_mm256_and_si256(word_mask, letters));
  const __m256i foreign = PopCount32(_mm256_andnot_si256(word_mask, letters));
  const __m256i further = _mm256_sub_epi32(Widen(scan.columns.letter_total + first),
                                           _mm256_add_epi32(shared, foreign));
  const __m256i climbing = _mm256_min_epi32(further, _mm256_set1_epi32(bound.repeats));
  __m256i sum = _mm256_set1_epi32(scan.base);
  sum = AddTimes(sum, shared, bound.first_shared);
  sum = AddTimes(sum, foreign, bound.first_foreign);
  sum = AddTimes(sum, further, bound.flat);
  if (bound.repeats > 0) sum = AddTimes(sum, climbing, bound.climb - bound.flat);
  if (matches != nullptr) {
    sum = AddTimes(sum, Widen(matches), bound.match_unit);
  }
  return sum;
}

/// The entries of the blocks `open` of the group from entry `g` whose own
/// bound may reach `threshold`, a bit each: its two yes/no terms as they
/// are, its letters from its own letter set. Entries the scan excludes are
/// left out. With kExactPlaces, for weights under which a matching place
/// adds, the bound counts the entries' matching places themselves, which it
/// writes to `matches`.
template <bool kExactPlaces>
QUENVAR_AVX2 uint64_t LiveEntries(const ScoreScan& scan, uint32_t g, unsigned open,
                                  int32_t threshold, uint8_t* matches) {
  const BucketColumns& columns = scan.columns;
  const uint32_t valid = std::min(columns.count - g, kGroup);
  if constexpr (kExactPlaces) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(matches), MatchingPlaces(scan, g));
  }
  uint64_t live = 0;
  for (uint32_t at = 0; at < valid; at += 8) {
    if (!(open >> (at / kScanBlock) & 1)) continue;
    const uint32_t first = g + at;
    const uint32_t left = valid - at;
    unsigned lanes = left >= 8 ? 0xFFu : (1u << left) - 1;
    const __m256i end_match = Equal(columns.other_end + first, scan.end_key);
    if (scan.end_excludes) {
      lanes &= ~static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(end_match)));
    }
    if (scan.bounded) {
      const uint8_t* block_matches = kExactPlaces ? matches + at : nullptr;
      __m256i sum = EntryLetterBounds(scan, first, FirstLanes8(left), block_matches);
      sum = _mm256_add_epi32(sum, _mm256_and_si256(Equal(columns.letter_total + first, scan.word_total),
                                                   _mm256_set1_epi32(scan.same_total_delta)));
      sum = _mm256_add_epi32(sum, _mm256_and_si256(end_match, _mm256_set1_epi32(scan.end_delta)));
      lanes &= Reaching(sum, threshold);
    }
    live |= uint64_t{lanes} << at;
  }
  return live;
}

/// The per-entry sums of a group, one byte per entry.
struct GroupSums {
  alignas(32) uint8_t common[kGroup];
  alignas(32) uint8_t present[kGroup];
  alignas(32) uint8_t shared[kGroup];
  alignas(32) uint8_t matches[kGroup];
  alignas(32) uint8_t total[kGroup];
  alignas(32) uint8_t ends[kGroup];
};

/// The sums of the group from entry `g`; its matching places from
/// `counted` where they were counted already.
QUENVAR_AVX2 void SumGroup(const ScoreScan& scan, uint32_t g, const uint8_t* counted, GroupSums& sums) {
  const BucketColumns& columns = scan.columns;
  const __m256i zero = _mm256_setzero_si256();
  __m256i common = zero;
  __m256i present = zero;
  __m256i shared = zero;
  for (int k = 0; k < scan.letter_kinds; ++k) {
    const __m256i c = Load32(columns.letter_counts + scan.letters[k] * columns.letter_stride + g);
    const __m256i w = _mm256_set1_epi8(static_cast<char>(scan.counts[k]));
    common = _mm256_add_epi8(common, _mm256_min_epu8(c, w));
    shared = _mm256_add_epi8(shared, c);
    present = _mm256_add_epi8(present, _mm256_andnot_si256(_mm256_cmpeq_epi8(c, zero), w));
  }
  const __m256i matches = counted != nullptr ? _mm256_load_si256(reinterpret_cast<const __m256i*>(counted))
                                             : MatchingPlaces(scan, g);
  _mm256_store_si256(reinterpret_cast<__m256i*>(sums.common), common);
  _mm256_store_si256(reinterpret_cast<__m256i*>(sums.present), present);
  _mm256_store_si256(reinterpret_cast<__m256i*>(sums.shared), shared);
  _mm256_store_si256(reinterpret_cast<__m256i*>(sums.matches), matches);
  _mm256_store_si256(reinterpret_cast<__m256i*>(sums.total), Load32(columns.letter_total + g));
  _mm256_store_si256(reinterpret_cast<__m256i*>(sums.ends), Load32(columns.other_end + g));
}

/// `sum` plus the eight bytes at `bytes` times `unit`.
QUENVAR_AVX2 __m256i AddTimes(__m256i sum, const uint8_t* bytes, int32_t unit) {
  return AddTimes(sum, Widen(bytes), unit);
}

/// `sum` plus `delta` in the lanes where the bytes at `bytes` equal `key`.
QUENVAR_AVX2 __m256i AddWhere(__m256i sum, const uint8_t* bytes, uint8_t key, int32_t delta) {
  return _mm256_add_epi32(sum, _mm256_and_si256(Equal(bytes, key), _mm256_set1_epi32(delta)));
}

/// Scores the entries `live` (a bit each) of the group from entry `g` and
/// writes those reaching `threshold` to `hits`; returns how many. With
/// kExactPlaces, the entries' matching places are those LiveEntries left in
/// `matches`.
template <bool kExactPlaces>
QUENVAR_AVX2 int ScoreGroup(const ScoreScan& scan, uint32_t g, uint64_t live, int32_t threshold,
                            const uint8_t* matches, ScanHits& hits) {
  GroupSums sums;
  SumGroup(scan, g, kExactPlaces ? matches : nullptr, sums);
  int found = 0;
  for (uint32_t at = 0; at < kGroup; at += 8) {
    const unsigned wanted = live >> at & 0xFF;
    if (wanted == 0) continue;
    __m256i score = _mm256_set1_epi32(scan.base);
    score = AddTimes(score, sums.common + at, scan.per_common);
    score = AddTimes(score, sums.present + at, scan.per_present);
    score = AddTimes(score, sums.shared + at, scan.per_shared);
    score = AddTimes(score, sums.total + at, scan.per_total);
    score = AddTimes(score, sums.matches + at, scan.per_match);
    score = AddWhere(score, sums.total + at, scan.word_total, scan.same_total_delta);
    score = AddWhere(score, sums.ends + at, scan.end_key, scan.end_delta);
    unsigned passing = Reaching(score, threshold) & wanted;
    if (passing == 0) continue;
    alignas(32) int32_t scores[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(scores), score);
    for (; passing != 0; passing &= passing - 1) {
      const unsigned lane = static_cast<unsigned>(__builtin_ctz(passing));
      hits.offset[found] = g + at + lane;
      hits.score[found] = scores[lane];
      ++found;
    }
  }
  return found;
}

}  // namespace

QUENVAR_AVX2 int ScanAvx2(const ScoreScan& scan, uint32_t& from, int32_t threshold,
                          ScanHits& hits) {
  if (BoundsCountPlaces(scan)) {
    return ScanGroups<kSpan, kBlocksPerGroup, OpenBlocks, BlockWithinWord, LiveEntries<true>,
                      ScoreGroup<true>>(scan, from, threshold, hits);
  }
  return ScanGroups<kSpan, kBlocksPerGroup, OpenBlocks, BlockWithinWord, LiveEntries<false>,
                    ScoreGroup<false>>(scan, from, threshold, hits);
}

}  // namespace quenvar
