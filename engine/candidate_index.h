// The letter lists laid out for scoring many candidates at once; the top of
// candidate_search.cc tells how the search reads them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/letter_profile.h"
#include "engine/huge_page_allocator.h"
#include "engine/score_scan.h"

namespace quenvar {

class IndexFileReader;
class IndexFileWriter;

/// Which family of letter lists a bucket belongs to.
enum class ListKind { kFirstLetter = 0, kLastLetter = 1 };

/// Every first-letter and last-letter list, each cut into buckets of entries
/// of one length in bytes, stored column by column (the count of each letter,
/// the byte at each place) so that the scoring kernels read one vector of
/// entries with one load. Each bucket starts on a block boundary and is
/// ordered by its entries' letter sets, so that a block's entries share
/// letters and its letter summaries often rule the whole block out; the
/// search settles ties by the entries' places in the word list, never by
/// this order. Entries of kLongLength bytes or more share one bucket per
/// list and are scored one by one from the word list itself.
class CandidateIndex {
 public:
  /// Lengths from this one up share the last bucket of their list.
  static constexpr int kLongLength = 64;
  static_assert(kLongLength <= kMaxScanPlaces, "every place of a short entry fits a scan");

  /// A run [begin, end) of slots.
  struct Range {
    uint32_t begin = 0;
    uint32_t end = 0;
    bool empty() const { return begin == end; }
  };

  /// Builds the index of `words` (sorted, unique) and their profiles.
  void Build(std::span<const std::string_view> words,
             std::span<const ApproximizerClass> profiles);

  /// Adds the index's arrays to an index file.
  void Write(IndexFileWriter& file) const;
  /// Reads the arrays Write added, for a list of `word_count` entries; false,
  /// leaving the index unusable, when they are not what Write makes.
  bool Read(IndexFileReader& file, uint32_t word_count);

  /// The entries of `letter`'s list of `kind` whose length is `length`, or,
  /// for kLongLength, at least that.
  Range Bucket(ListKind kind, char letter, int length) const;

  /// The columns of the bucket of `letter`'s list of `kind` whose entries
  /// are `length` bytes long, below kLongLength; empty for any other length.
  BucketColumns Columns(ListKind kind, char letter, int length) const;

  /// The place in the word list of the entry in `slot`.
  uint32_t WordAt(uint32_t slot) const { return word_[slot]; }
  /// The other end of the entry in `slot`, upper-cased, 0 when it is no
  /// letter: the last character in first-letter lists, the first in
  /// last-letter lists.
  uint8_t OtherEndAt(uint32_t slot) const { return other_end_[slot]; }

 private:
  struct SlotFields;
  static constexpr int kBuckets = 2 * 26 * (kLongLength + 1);
  static int BucketNumber(ListKind kind, int letter, int length);
  template <class Place>
  /// Calls place(bucket, entry) for each entry of `order` that has a place
  /// in a list of `kind`.
  static void ForEachPlacement(std::span<const SlotFields> fields,
                               std::span<const uint32_t> order, ListKind kind, Place place);
  using BucketCounts = std::array<uint32_t, kBuckets>;
  /// How long the columns are.
  struct ColumnSizes {
    uint32_t slots = 0;
    uint64_t place_bytes = 0;
    size_t Slots() const { return size_t{slots} + kColumnPadding; }
    size_t LetterCounts() const { return size_t{26} * slots + kColumnPadding; }
    size_t Places() const { return place_bytes + kColumnPadding; }
    size_t Blocks() const { return slots / kScanBlock; }
  };
  /// Places each bucket, holding the entries `counts` gives it, after the
  /// one before; the columns must then be given the sizes returned.
  ColumnSizes LayOutBuckets(const BucketCounts& counts);
  /// Calls visit(column, size) for each column of `index` (const or not),
  /// with the size `sizes` gives it: the one list of the columns that
  /// building, writing and reading the index go by.
  template <class Index, class Visit>
  static void ForEachColumn(Index& index, const ColumnSizes& sizes, Visit visit);
  /// The entries in the order each bucket should hold them.
  static BigVector<uint32_t> ScanOrder(std::span<const SlotFields> fields);
  void FillLists(ListKind kind, std::span<const std::string_view> words,
                 std::span<const ApproximizerClass> profiles,
                 std::span<const SlotFields> fields, std::span<const uint32_t> scan_order);
  void SumUpBlocks(uint32_t begin, uint32_t end);

  // Per slot:
  BigVector<uint32_t> word_;
  BigVector<uint8_t> letter_total_;
  BigVector<uint8_t> other_end_;
  BigVector<uint32_t> letter_mask_;
  /// Per bucket, its entries' letter counts letter by letter: letter k's
  /// count of the entry in slot s at 26 * (bucket begin) + k * (bucket
  /// slots) + (s - bucket begin), so that all a bucket's columns lie together.
  BigVector<uint8_t> letter_counts_;
  /// Per bucket, its entries' upper-cased bytes place by place: the byte at
  /// place p of the entry in slot s at the bucket's place_begin + p * (bucket
  /// slots) + (s - bucket begin).
  BigVector<uint8_t> places_;
  // Per block of kScanBlock slots, over the entries it holds:
  BigVector<uint32_t> block_all_;  ///< letters every entry has
  BigVector<uint32_t> block_any_;  ///< letters some entry has

  /// Where a bucket lies, kept together so that finding a bucket reads
  /// one line.
  struct BucketPlace {
    uint32_t begin = 0;
    uint32_t end = 0;
    uint32_t stride = 0;       ///< slots from begin on that it owns, padding included
    uint32_t place_begin = 0;  ///< where its place columns start
  };
  std::array<BucketPlace, kBuckets> buckets_{};
};

/// The letters of a profile as a 26-bit mask.
uint32_t LetterMask(const ApproximizerClass& profile);

}  // namespace quenvar
