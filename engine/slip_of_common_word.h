// Whether an unknown word reads as a slip in typing a common word.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/ranking_weights.h"
#include "engine/suggestion_ranking.h"

namespace quenvar {

/// Words shorter than this are never taken for slips: short parts of names
/// are mostly abbreviations (cfg, ctx, napi), one edit from many words.
inline constexpr size_t kShortestSlip = 5;
/// How often the word meant must be used (20 * log10 of its count in the
/// frequency data; 40 is about two in a million words).
inline constexpr uint8_t kCommonFrequency = 40;

/// True when `word`'s best-ranked candidate is one typing slip from it and
/// a common word ("recieve": receive), false for a coined word ("hostport")
/// and for words shorter than kShortestSlip.
bool IsSlipOfCommonWord(const SuggestionRanker& ranker, std::string_view word, const WeightSet& weights,
                        const RankingWeights& ranking);

}  // namespace quenvar
