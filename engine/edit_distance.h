// How many typing slips apart two words are.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quenvar {

/// The most edits EditDistance counts: no misspelling comes near it, and a
/// small bound keeps the work on huge words proportional to their length.
inline constexpr uint32_t kMostEdits = 32;

/// The optimal string alignment distance between `a` and `b` after mapping
/// a to z onto A to Z: the fewest inserted, deleted or replaced bytes and
/// swaps of two neighbouring bytes that turn one into the other, where no
/// byte is edited twice ("teh" and "the" are one swap apart). Results above
/// `limit` (at most kMostEdits) come back as `limit`.
uint32_t EditDistance(std::string_view a, std::string_view b, uint32_t limit = kMostEdits);

/// EditDistance from one word to many others, the word prepared once: for
/// a word of up to 64 bytes each distance takes a few machine words of work
/// per byte of the other (Hyyro's bit-parallel alignment), not a table.
class EditDistanceFrom {
 public:
  /// Keeps a view of `word`, which must outlive this object.
  explicit EditDistanceFrom(std::string_view word);

  /// EditDistance(word, other, limit).
  [[nodiscard]] uint32_t To(std::string_view other, uint32_t limit = kMostEdits) const;

 private:
  std::string_view word_;
  std::array<uint64_t, 256> places_{};  ///< bit i: byte i of the word, raised, is this byte
};

}  // namespace quenvar
