#include "engine/bound_scan.h"

#include <immintrin.h>

namespace quenvar {
namespace {

int32_t Bound(const BucketScan& scan, uint32_t i) {
  const uint32_t mask = scan.letter_mask[i];
  int32_t bound = scan.base;
  bound += __builtin_popcount(mask & ~scan.word_mask) * scan.foreign_unit;
  bound += __builtin_popcount(mask & scan.word_mask) * scan.shared_unit;
  if (scan.letter_total[i] == scan.word_total) bound += scan.same_total_delta;
  if (scan.other_end[i] == scan.end_key) bound += scan.end_delta;
  return bound;
}

/// Bits set in each 32-bit lane, from a nibble lookup table.
__attribute__((target("avx2"))) __m256i PopCount32(__m256i v) {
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

__attribute__((target("avx2,popcnt")))
int ScanAvx2(const BucketScan& scan, uint32_t& from, int32_t threshold,
             uint32_t* hits) {
  const __m256i word_mask = _mm256_set1_epi32(static_cast<int>(scan.word_mask));
  const __m256i word_total = _mm256_set1_epi32(scan.word_total);
  const __m256i end_key = _mm256_set1_epi32(scan.end_key);
  const __m256i base = _mm256_set1_epi32(scan.base);
  const __m256i foreign_unit = _mm256_set1_epi32(scan.foreign_unit);
  const __m256i shared_unit = _mm256_set1_epi32(scan.shared_unit);
  const __m256i same_total_delta = _mm256_set1_epi32(scan.same_total_delta);
  const __m256i end_delta = _mm256_set1_epi32(scan.end_delta);
  const __m256i limit = _mm256_set1_epi32(threshold);
  uint32_t i = from;
  for (; i + 8 <= scan.count; i += 8) {
    const __m256i mask = _mm256_loadu_si256(
        reinterpret_cast<const __m256i*>(scan.letter_mask + i));
    const __m256i total = _mm256_cvtepu8_epi32(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(scan.letter_total + i)));
    const __m256i other_end = _mm256_cvtepu8_epi32(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(scan.other_end + i)));
    __m256i bound = base;
    bound = _mm256_add_epi32(bound, _mm256_mullo_epi32(
        PopCount32(_mm256_andnot_si256(word_mask, mask)), foreign_unit));
    bound = _mm256_add_epi32(bound, _mm256_mullo_epi32(
        PopCount32(_mm256_and_si256(mask, word_mask)), shared_unit));
    bound = _mm256_add_epi32(bound, _mm256_and_si256(
        _mm256_cmpeq_epi32(total, word_total), same_total_delta));
    bound = _mm256_add_epi32(bound, _mm256_and_si256(
        _mm256_cmpeq_epi32(other_end, end_key), end_delta));
    const __m256i failing = _mm256_cmpgt_epi32(limit, bound);
    unsigned passing = 0xFFu & ~static_cast<unsigned>(
        _mm256_movemask_ps(_mm256_castsi256_ps(failing)));
    if (passing == 0) continue;
    int found = 0;
    for (; passing != 0; passing &= passing - 1) {
      hits[found++] = i + static_cast<uint32_t>(__builtin_ctz(passing));
    }
    from = i + 8;
    return found;
  }
  from = i;
  return ScanScalar(scan, from, threshold, hits);
}

__attribute__((target("avx512f,avx512bw,avx512vl,avx512vpopcntdq")))
int ScanAvx512(const BucketScan& scan, uint32_t& from, int32_t threshold,
               uint32_t* hits) {
  const __m512i word_mask = _mm512_set1_epi32(static_cast<int>(scan.word_mask));
  const __m512i word_total = _mm512_set1_epi32(scan.word_total);
  const __m512i end_key = _mm512_set1_epi32(scan.end_key);
  const __m512i base = _mm512_set1_epi32(scan.base);
  const __m512i foreign_unit = _mm512_set1_epi32(scan.foreign_unit);
  const __m512i shared_unit = _mm512_set1_epi32(scan.shared_unit);
  const __m512i same_total_delta = _mm512_set1_epi32(scan.same_total_delta);
  const __m512i end_delta = _mm512_set1_epi32(scan.end_delta);
  const __m512i limit = _mm512_set1_epi32(threshold);

  for (uint32_t i = from; i < scan.count; i += 16) {
    const uint32_t left = scan.count - i;
    const __mmask16 lanes = left >= 16 ? 0xFFFF : static_cast<__mmask16>((1u << left) - 1);
    const __m512i mask = _mm512_maskz_loadu_epi32(lanes, scan.letter_mask + i);
    const __m512i total = _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(lanes, scan.letter_total + i));
    const __m512i other_end = _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(lanes, scan.other_end + i));
    __m512i bound = base;
    bound = _mm512_add_epi32(bound, _mm512_mullo_epi32(
        _mm512_popcnt_epi32(_mm512_andnot_si512(word_mask, mask)), foreign_unit));
    bound = _mm512_add_epi32(bound, _mm512_mullo_epi32(
        _mm512_popcnt_epi32(_mm512_and_si512(mask, word_mask)), shared_unit));
    bound = _mm512_mask_add_epi32(bound, _mm512_cmpeq_epi32_mask(total, word_total),
                                  bound, same_total_delta);
    bound = _mm512_mask_add_epi32(bound, _mm512_cmpeq_epi32_mask(other_end, end_key),
                                  bound, end_delta);
    unsigned passing = _mm512_mask_cmpge_epi32_mask(lanes, bound, limit);
    if (passing == 0) continue;
    int found = 0;
    for (; passing != 0; passing &= passing - 1) {
      hits[found++] = i + static_cast<uint32_t>(__builtin_ctz(passing));
    }
    from = i + 16;
    return found;
  }
  from = scan.count;
  return 0;
}

}  // namespace

int ScanScalar(const BucketScan& scan, uint32_t& from, int32_t threshold,
               uint32_t* hits) {
  for (uint32_t i = from; i < scan.count; ++i) {
    if (Bound(scan, i) >= threshold) {
      hits[0] = i;
      from = i + 1;
      return 1;
    }
  }
  from = scan.count;
  return 0;
}

namespace {

bool RunsAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vpopcntdq");
}

bool RunsAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}

}  // namespace

std::vector<NamedScanKernel> AvailableScanKernels() {
  std::vector<NamedScanKernel> kernels = {{"scalar", &ScanScalar}};
  if (RunsAvx2()) kernels.push_back({"avx2", &ScanAvx2});
  if (RunsAvx512()) kernels.push_back({"avx512", &ScanAvx512});
  return kernels;
}

ScanKernel FastestScanKernel() {
  static const ScanKernel kernel = AvailableScanKernels().back().kernel;
  return kernel;
}

}  // namespace quenvar
