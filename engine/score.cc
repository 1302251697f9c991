#include "engine/score.h"

#include <algorithm>
#include <limits>

#include "engine/text.h"
#include "engine/wrapping.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenvar {
namespace {

/// The letter counts that the letter term weighs, summed over A to Z.
struct LetterSums {
  uint32_t common = 0;     ///< min(w, c) over letters both hold
  uint32_t difference = 0; ///< |w - c| over letters both hold
  uint32_t foreign = 0;    ///< c over letters only the candidate holds
};

#if defined(__SSE2__)
/// Sums of the byte lanes, each lane at most 255, so 16 bits suffice.
uint32_t SumBytes(__m128i v) {
  const __m128i sums = _mm_sad_epu8(v, _mm_setzero_si128());
  return static_cast<uint32_t>(_mm_cvtsi128_si32(sums) +
                               _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
}

/// Adds one 16-letter slice; lanes outside `lanes` hold zero on both sides.
void AddSlice(__m128i w, __m128i c, LetterSums& sums) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i word_lacks = _mm_cmpeq_epi8(w, zero);
  const __m128i both = _mm_andnot_si128(
      _mm_or_si128(word_lacks, _mm_cmpeq_epi8(c, zero)), _mm_set1_epi8(-1));
  const __m128i low = _mm_min_epu8(w, c);
  const __m128i high = _mm_max_epu8(w, c);
  sums.common += SumBytes(_mm_and_si128(low, both));
  sums.difference += SumBytes(_mm_and_si128(_mm_sub_epi8(high, low), both));
  sums.foreign += SumBytes(_mm_and_si128(c, word_lacks));
}

LetterSums SumLetters(const ApproximizerClass& word, const ApproximizerClass& candidate) {
  // Letters 0-15, then 10-25 with the overlap 10-15 cleared.
  const auto* w = word.LetterCounts.data();
  const auto* c = candidate.LetterCounts.data();
  const __m128i tail = _mm_set_epi32(-1, -1, static_cast<int>(0xFFFF0000u), 0);
  LetterSums sums;
  AddSlice(_mm_loadu_si128(reinterpret_cast<const __m128i*>(w)),
           _mm_loadu_si128(reinterpret_cast<const __m128i*>(c)), sums);
  AddSlice(_mm_and_si128(tail, _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 10))),
           _mm_and_si128(tail, _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 10))), sums);
  return sums;
}
#else
LetterSums SumLetters(const ApproximizerClass& word, const ApproximizerClass& candidate) {
  LetterSums sums;
  for (int letter = 0; letter < 26; ++letter) {
    const uint32_t w = word.LetterCounts[letter];
    const uint32_t c = candidate.LetterCounts[letter];
    if (c == 0) continue;
    if (w == 0) {
      sums.foreign += c;
    } else {
      sums.common += std::min(w, c);
      sums.difference += std::max(w, c) - std::min(w, c);
    }
  }
  return sums;
}
#endif

/// Each letter's share is a count times a weight; modulo 2^32 the shares of
/// all letters add up to the summed counts times the weights.
int32_t LetterTerm(const ApproximizerClass& word,
                   const ApproximizerClass& candidate,
                   const WeightSet& weights) {
  const LetterSums sums = SumLetters(word, candidate);
  return Wrapped(sums.common * Bits(weights.RightLetter) -
                sums.difference * Bits(weights.NotRightLetter) -
                sums.foreign * Bits(weights.WrongLetter));
}

int32_t PositionTerm(std::string_view word, std::string_view candidate,
                     int32_t right_let_pos) {
  const size_t common = std::min(word.size(), candidate.size());
  uint32_t matches = 0;
  for (size_t p = 0; p < common; ++p) {
    if (UpCase(candidate[p]) == word[p]) ++matches;
  }
  return Wrapped(matches * Bits(right_let_pos));
}

int32_t Either(bool condition, int32_t bonus, int32_t penalty) {
  return condition ? bonus : Wrapped(0u - Bits(penalty));
}

}  // namespace

int32_t LengthRatio(int32_t a, int32_t b) {
  int32_t part = a;
  int32_t whole = b;
  if (b < a) std::swap(part, whole);
  if (whole == 0) return 0;
  const int32_t scaled = Wrapped(Bits(part) * 100u);
  if (whole == -1) return Wrapped(0u - Bits(scaled));  // INT_MIN / -1 wraps
  return scaled / whole;
}

int32_t CandidateLengthRatio(int32_t word_total, size_t entry_length) {
  // A length past INT32_MAX counts as INT32_MAX: a word's letter total is
  // at most 255, so the ratio is 0 either way.
  const auto length = static_cast<int32_t>(std::min<size_t>(entry_length, INT32_MAX));
  return LengthRatio(word_total, length);
}

bool PassesLengthFilter(int32_t word_total, size_t entry_length, int32_t min_ratio) {
  return CandidateLengthRatio(word_total, entry_length) >= min_ratio;
}

PreparedWord PreparedWord::From(std::string_view word) {
  // Trimming looks only at the bytes 0 to 32, which upper-casing leaves
  // alone, so the two steps may run in either order.
  PreparedWord prepared;
  prepared.text = UpperCase(Trim(word));
  prepared.profile = MakeApproximizer(prepared.text);
  return prepared;
}

char PreparedWord::FirstLetter() const {
  return !text.empty() && IsLetter(text.front()) ? text.front() : 0;
}

char PreparedWord::LastLetter() const {
  return !text.empty() && IsLetter(text.back()) ? text.back() : 0;
}

int32_t ScoreTerms::Total() const {
  return Wrapped(Bits(first_letter) + Bits(last_letter) + Bits(length) +
                Bits(letters) + Bits(positions));
}

ScoreTerms ScoreCandidate(const PreparedWord& word, std::string_view candidate,
                          const ApproximizerClass& candidate_profile,
                          const WeightSet& weights) {
  const char first = word.FirstLetter();
  const char last = word.LastLetter();
  const bool in_first_list =
      first != 0 && !candidate.empty() && UpCase(candidate.front()) == first;
  const bool in_last_list =
      last != 0 && !candidate.empty() && UpCase(candidate.back()) == last;
  ScoreTerms terms;
  terms.first_letter =
      Either(in_first_list, weights.RightFirstLet, weights.NotRightFirstLet);
  terms.last_letter =
      Either(in_last_list, weights.RightLastLet, weights.NotRightLastLet);
  terms.length = Either(word.profile.LetterTotal == candidate_profile.LetterTotal,
                        weights.RightLength, weights.RightLength);
  terms.letters = LetterTerm(word.profile, candidate_profile, weights);
  terms.positions = PositionTerm(word.text, candidate, weights.RightLetPos);
  return terms;
}

}  // namespace quenvar
