// How many typing slips apart two words are.
#pragma once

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

}  // namespace quenvar
