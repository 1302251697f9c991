#include "engine/candidate_index.h"

#include <algorithm>

#include "engine/text.h"

namespace quenvar {
namespace {

uint8_t LetterOrZero(char c) {
  const char upper = UpCase(c);
  return IsLetter(upper) ? static_cast<uint8_t>(upper) : 0;
}

}  // namespace

uint32_t LetterMask(const ApproximizerClass& profile) {
  uint32_t mask = 0;
  for (int letter = 0; letter < 26; ++letter) {
    if (profile.LetterCounts[letter] != 0) mask |= 1u << letter;
  }
  return mask;
}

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

void CandidateIndex::Build(const std::vector<std::string>& words,
                           const std::vector<ApproximizerClass>& profiles) {
  // Counting sort by bucket keeps each bucket in list order.
  struct Placement {
    int bucket;
    uint32_t word;
    uint8_t other_end;
  };
  std::vector<Placement> placements;
  for (uint32_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.empty()) continue;
    const uint8_t first = LetterOrZero(word.front());
    const uint8_t last = LetterOrZero(word.back());
    const int length = static_cast<int>(std::min<size_t>(word.size(), kLongLength));
    if (first) placements.push_back({BucketNumber(ListKind::kFirstLetter, first - 'A', length), i, last});
    if (last) placements.push_back({BucketNumber(ListKind::kLastLetter, last - 'A', length), i, first});
  }
  bucket_start_.fill(0);
  for (const Placement& p : placements) ++bucket_start_[p.bucket + 1];
  for (int b = 0; b < kBuckets; ++b) bucket_start_[b + 1] += bucket_start_[b];

  const size_t n = placements.size();
  index.assign(n, 0);
  letter_mask.assign(n, 0);
  letter_total.assign(n, 0);
  other_end.assign(n, 0);
  length.assign(n, 0);
  std::array<uint32_t, kBuckets + 1> next = bucket_start_;
  for (const Placement& p : placements) {
    const uint32_t slot = next[p.bucket]++;
    index[slot] = p.word;
    letter_mask[slot] = LetterMask(profiles[p.word]);
    letter_total[slot] = profiles[p.word].LetterTotal;
    other_end[slot] = p.other_end;
    length[slot] = static_cast<uint32_t>(std::min<size_t>(words[p.word].size(), UINT32_MAX));
  }
}

}  // namespace quenvar
