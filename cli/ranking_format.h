// The ranking stage of one word, as explain shows it.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/ranking_weights.h"
#include "engine/suggestion_ranking.h"

namespace quenvar {

/// The ranking weights as a JSON object, keys in their fixed order.
nlohmann::ordered_json RankingWeightsJson(const RankingWeights& ranking);

/// A heading with the ranking weights, then one row per candidate in ranked
/// order: rank, entry, score, score gap, edit distance, frequency, value.
std::string FormatRankingText(const std::vector<RankedCandidate>& ranked,
                              const RankingWeights& ranking);

/// The candidates of FormatRankingText as a JSON array.
nlohmann::ordered_json RankingJson(const std::vector<RankedCandidate>& ranked);

}  // namespace quenvar
