// A hash table for the exact look-up of a word, ignoring letter case.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/huge_page_allocator.h"

namespace quenvar {

class IndexFileReader;
class IndexFileWriter;

/// Finds the entry equal to a word under the list comparison in one probe
/// or a few, instead of a binary search of string comparisons.
class ExactIndex {
 public:
  /// Indexes `words`, which hold no two equal entries.
  void Build(std::span<const std::string_view> words);

  /// Adds the table to an index file.
  void Write(IndexFileWriter& file) const;
  /// Reads the table Write added, for a list of `word_count` entries; false,
  /// leaving the index unusable, when it is not one Build could make.
  bool Read(IndexFileReader& file, uint32_t word_count);

  /// The index in `words` of the entry equal to `word` ignoring case.
  std::optional<uint32_t> Find(std::span<const std::string_view> words,
                               std::string_view word) const;

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  static uint64_t Hash(std::string_view word);
  /// Sets the mask and index bits for `word_count` entries; the table size.
  uint64_t Shape(size_t word_count);
  /// The bits of a slot that hold the entry's index.
  uint32_t IndexMask() const;
  /// The bits of `hash` a slot keeps above the entry's index.
  uint32_t Tag(uint64_t hash) const;

  BigVector<uint32_t> slots_;  // tag and entry index, kEmpty where free
  uint64_t mask_ = 0;
  int index_bits_ = 0;
};

}  // namespace quenvar
