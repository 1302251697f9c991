// The one place where the server asks for suggestions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/quenvar.h"
#include "engine/ranking_weights.h"
#include "engine/suggestion_ranking.h"

namespace quenvar::lsp {

/// Up to `count` replacements for `word`, best first as the ranking orders
/// them, each in the letter case the word was typed in: an edit puts one in
/// the word's place as it stands.
std::vector<std::string> SuggestionsFor(const SuggestionRanker& ranker, std::string_view word, int count,
                                        const WeightSet& weights, const RankingWeights& ranking);

}  // namespace quenvar::lsp
