// Suggestions for a word whose neighbours are known, as an editor knows the
// whole document: the ranked suggestions, ordered by how well each fits
// between the words beside it.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/typed_case.h"
#include "speller/speller.h"

namespace quenvar {

/// The words on either side of a word in its sentence; empty at the
/// sentence's start or end.
struct NeighbourWords {
  std::string_view left;
  std::string_view right;
};

/// Up to `count` suggestions for `word`, as Speller::Suggest spells them:
/// the ranking's candidates ordered by their value between `neighbours`
/// under the speller's context model and context weights (OrderByNeighbours),
/// ties in the ranking's order. Without a context model, Speller::Suggest's.
std::vector<CasedSuggestion> SuggestInContext(const Speller& speller, std::string_view word,
                                              const NeighbourWords& neighbours, size_t count);

/// SuggestInContext over `ranked`, the speller's Rank of `word`, for a
/// caller that keeps the ranking of a word met again and again.
std::vector<CasedSuggestion> OrderInContext(const Speller& speller, std::string_view word,
                                            std::span<const RankedCandidate> ranked,
                                            const NeighbourWords& neighbours, size_t count);

}  // namespace quenvar
