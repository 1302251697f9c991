// Finding the best candidate of a word without scoring every one of them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/approximizer.h"
#include "engine/candidate_index.h"
#include "engine/score.h"
#include "engine/weight_set.h"

namespace quenvar {

/// The dictionary as the search reads it.
struct DictionaryView {
  std::span<const std::string_view> words;
  std::span<const ApproximizerClass> profiles;
  const CandidateIndex& index;
};

/// The winning candidate: its place in the word list and its score.
struct CandidateChoice {
  uint32_t index = 0;
  int32_t score = 0;
};

/// The candidate that recognition accepts for `word`: of those scoring at
/// least max(0, MinimumScore), the highest score, the first in list order
/// on a tie. None when no candidate gets there. Where the weights cannot
/// wrap a score, candidates whose upper bound falls short are never scored.
std::optional<CandidateChoice> FindBestCandidate(const DictionaryView& dictionary,
                                                 const PreparedWord& word,
                                                 const WeightSet& weights);

}  // namespace quenvar
