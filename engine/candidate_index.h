// The letter lists laid out for scanning: bucketed by entry length, flat.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/approximizer.h"
#include "engine/huge_page_allocator.h"

namespace quenvar {

/// What scoring needs of one entry, in one cache line, so that a candidate
/// that passes the bound costs one memory access instead of a chain of them.
struct CandidateEntry {
  static constexpr size_t kInlineLength = 32;

  /// The entry upper-cased, when it is at most kInlineLength bytes long.
  /// Scoring reads a candidate only through UpCase, so this copy scores
  /// exactly as the entry does.
  char upper[kInlineLength];
  ApproximizerClass profile;
  uint8_t inline_length;  ///< bytes in `upper`, 0 when the entry is longer
  uint32_t word;          ///< place of the entry in the word list
};
static_assert(sizeof(CandidateEntry) == 64);

/// Which family of letter lists a bucket belongs to.
enum class ListKind { kFirstLetter = 0, kLastLetter = 1 };

/// Every first-letter and last-letter list, each cut into buckets of entries
/// of one length (in bytes), stored as flat arrays so that a whole bucket can
/// be bounded a vector of entries at a time. Entries within a bucket ascend
/// in list order.
class CandidateIndex {
 public:
  /// Lengths from this one up share the last bucket of their list.
  static constexpr int kLongLength = 64;

  /// A run [begin, end) of the flat arrays.
  struct Range {
    uint32_t begin = 0;
    uint32_t end = 0;
    bool empty() const { return begin == end; }
  };

  /// Builds the index of `words` (sorted, unique) and their profiles.
  void Build(std::span<const std::string_view> words,
             std::span<const ApproximizerClass> profiles);

  /// The entries of `letter`'s list of `kind` whose length is `length`, or,
  /// for kLongLength, at least that.
  Range Bucket(ListKind kind, char letter, int length) const;

  // Per entry of the flat arrays:
  BigVector<CandidateEntry> entries;
  BigVector<uint32_t> letter_mask; ///< bit k set when letter k's count is not 0
  BigVector<uint8_t> letter_total; ///< the profile's letter total
  /// The other end of the entry, upper-cased, 0 when it is no letter: the last
  /// character in first-letter lists, the first in last-letter lists.
  BigVector<uint8_t> other_end;
  BigVector<uint32_t> length;      ///< the entry's length in bytes

 private:
  static constexpr int kBuckets = 2 * 26 * (kLongLength + 1);
  static int BucketNumber(ListKind kind, int letter, int length);

  std::array<uint32_t, kBuckets + 1> bucket_start_{};
};

/// The letters of a profile as a 26-bit mask.
uint32_t LetterMask(const ApproximizerClass& profile);

}  // namespace quenvar
