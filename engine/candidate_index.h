// The letter lists laid out for scanning: bucketed by entry length, flat.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/approximizer.h"
#include "engine/bound_scan.h"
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
  /// Fills the line: large arrays start on a page, so each entry then has a
  /// cache line of its own.
  uint8_t padding[4];
};
static_assert(sizeof(CandidateEntry) == 64);

/// Which family of letter lists a bucket belongs to.
enum class ListKind { kFirstLetter = 0, kLastLetter = 1 };

/// Every first-letter and last-letter list, each cut into buckets of entries
/// of one length (in bytes), stored as flat arrays so that a whole bucket can
/// be bounded a vector of entries at a time. Each bucket starts at a block
/// boundary and is ordered by its entries' letter sets, so that a block of
/// entries shares letters and can often be ruled out as a whole; the search
/// settles ties by the entries' places in the word list, never by this order.
class CandidateIndex {
 public:
  /// Lengths from this one up share the last bucket of their list.
  static constexpr int kLongLength = 64;
  /// Entries summed up by one element of `block_all` and `block_any`.
  static constexpr uint32_t kBlockSize = kScanBlock;
  /// Bytes of each entry kept in `prefix`.
  static constexpr size_t kPrefixLength = sizeof(uint64_t);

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

  /// Per entry of the word list, by its place there.
  BigVector<CandidateEntry> entries;

  // Per slot of the flat arrays:
  BigVector<uint32_t> word;        ///< place of the slot's entry in the word list
  BigVector<uint32_t> letter_mask; ///< bit k set when letter k's count is not 0
  BigVector<uint8_t> letter_total; ///< the profile's letter total
  /// The other end of the entry, upper-cased, 0 when it is no letter: the last
  /// character in first-letter lists, the first in last-letter lists.
  BigVector<uint8_t> other_end;
  /// The entry's first kPrefixLength bytes upper-cased, in memory order,
  /// zero past its end.
  BigVector<uint64_t> prefix;

  // Per block of kBlockSize slots, over the entries it holds:
  BigVector<uint32_t> block_all;  ///< letters every entry has
  BigVector<uint32_t> block_any;  ///< letters some entry has

 private:
  struct SlotFields;
  static constexpr int kBuckets = 2 * 26 * (kLongLength + 1);
  static int BucketNumber(ListKind kind, int letter, int length);
  template <class Place>
  /// Calls place(bucket, entry) for each entry of `order` that has a place
  /// in a list of `kind`.
  static void ForEachPlacement(std::span<const SlotFields> fields,
                               std::span<const uint32_t> order, ListKind kind, Place place);
  void LayOutBuckets(std::span<const SlotFields> fields, std::span<const uint32_t> order);
  /// The entries in the order each bucket should hold them.
  static BigVector<uint32_t> ScanOrder(std::span<const SlotFields> fields);
  void FillLists(ListKind kind, std::span<const SlotFields> fields,
                 std::span<const uint32_t> scan_order);
  void SumUpBlocks(uint32_t begin, uint32_t end);

  std::array<uint32_t, kBuckets> bucket_begin_{};
  std::array<uint32_t, kBuckets> bucket_end_{};
};

/// The letters of a profile as a 26-bit mask.
uint32_t LetterMask(const ApproximizerClass& profile);

/// The first bytes of `text` upper-cased, packed in memory order, with
/// `padding` in the places past its end.
uint64_t UpperPrefix(std::string_view text, uint8_t padding);

}  // namespace quenvar
