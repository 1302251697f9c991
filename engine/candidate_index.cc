#include "engine/candidate_index.h"

#include <algorithm>

#include "engine/text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenvar {
namespace {

uint8_t LetterOrZero(char c) {
  const char upper = UpCase(c);
  return IsLetter(upper) ? static_cast<uint8_t>(upper) : 0;
}

}  // namespace

uint32_t LetterMask(const ApproximizerClass& profile) {
  const uint8_t* counts = profile.LetterCounts.data();
#if defined(__SSE2__)
  // Letters 0-15 and 10-25; the overlap carries the same bits twice.
  const __m128i zero = _mm_setzero_si128();
  const auto present = [&](const uint8_t* from) {
    const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    return ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(lanes, zero))) & 0xFFFFu;
  };
  return present(counts) | present(counts + 10) << 10;
#else
  uint32_t mask = 0;
  for (int letter = 0; letter < 26; ++letter) {
    if (counts[letter] != 0) mask |= 1u << letter;
  }
  return mask;
#endif
}

namespace {

CandidateEntry MakeEntry(std::string_view text, const ApproximizerClass& profile,
                         uint32_t word) {
  CandidateEntry entry{};
  if (text.size() <= CandidateEntry::kInlineLength) {
    for (size_t i = 0; i < text.size(); ++i) entry.upper[i] = UpCase(text[i]);
    entry.inline_length = static_cast<uint8_t>(text.size());
  }
  entry.profile = profile;
  entry.word = word;
  return entry;
}

}  // namespace

int CandidateIndex::BucketNumber(ListKind kind, int letter, int length) {
  const int clamped = std::min(length, kLongLength);
  return (static_cast<int>(kind) * 26 + letter) * (kLongLength + 1) + clamped;
}

CandidateIndex::Range CandidateIndex::Bucket(ListKind kind, char letter,
                                             int length) const {
  if (!IsLetter(letter) || length < 0) return {};
  const int bucket = BucketNumber(kind, letter - 'A', length);
  return {bucket_start_[bucket], bucket_start_[bucket + 1]};
}

void CandidateIndex::Build(std::span<const std::string_view> words,
                           std::span<const ApproximizerClass> profiles) {
  // Counting sort by bucket keeps each bucket in list order: one pass counts,
  // the next places.
  auto for_each_placement = [&](auto place) {
    for (uint32_t i = 0; i < words.size(); ++i) {
      std::string_view word = words[i];
      if (word.empty()) continue;
      const uint8_t first = LetterOrZero(word.front());
      const uint8_t last = LetterOrZero(word.back());
      const int length = static_cast<int>(std::min<size_t>(word.size(), kLongLength));
      if (first) place(BucketNumber(ListKind::kFirstLetter, first - 'A', length), i, last);
      if (last) place(BucketNumber(ListKind::kLastLetter, last - 'A', length), i, first);
    }
  };
  bucket_start_.fill(0);
  for_each_placement([&](int bucket, uint32_t, uint8_t) { ++bucket_start_[bucket + 1]; });
  for (int b = 0; b < kBuckets; ++b) bucket_start_[b + 1] += bucket_start_[b];

  const size_t n = bucket_start_[kBuckets];
  entries.resize(n);
  letter_mask.resize(n);
  letter_total.resize(n);
  other_end.resize(n);
  length.resize(n);
  std::array<uint32_t, kBuckets + 1> next = bucket_start_;
  for_each_placement([&](int bucket, uint32_t word, uint8_t end) {
    const uint32_t slot = next[bucket]++;
    entries[slot] = MakeEntry(words[word], profiles[word], word);
    letter_mask[slot] = LetterMask(profiles[word]);
    letter_total[slot] = profiles[word].LetterTotal;
    other_end[slot] = end;
    length[slot] = static_cast<uint32_t>(std::min<size_t>(words[word].size(), UINT32_MAX));
  });
}

}  // namespace quenvar
