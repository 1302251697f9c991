/*
 * Presents the ranked candidates of one word and the weights behind them, as a text table or as
 * JSON. Both forms walk the vector as given and number it from 1, so the caller's order decides
 * the ranks.
 */
#include "cli/ranking_format.h"

#include "cli/text_table.h"

namespace quenvar {

nlohmann::ordered_json RankingWeightsJson(const RankingWeights& ranking) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  // An ordered_json object keeps insertion order, so the keys follow kRankingFields. Each value is
  // read through the field's member pointer, so a field added to that table appears here too.
  for (const RankingField& field : kRankingFields) json[std::string(field.name)] = ranking.*field.member;
  return json;
}

std::string FormatRankingText(const std::vector<RankedCandidate>& ranked,
                              const RankingWeights& ranking) {
  std::string text = "  ranked: value = " + std::to_string(ranking.Frequency) + "*frequency - " +
                     std::to_string(ranking.ScoreGap) + "*gap - " +
                     std::to_string(ranking.EditDistance) + "*distance - " +
                     std::to_string(ranking.Capitals) + "*capital\n";
  if (ranked.empty()) return text;
  // One flag per column, in the order of the header and the cells below; the entry column is the
  // only one set apart. A new column needs a change in all three places.
  TextTable table({true, false, true, true, true, true, true});
  table.AddRow({"rank", "entry", "score", "gap", "distance", "frequency", "value"});
  for (size_t i = 0; i < ranked.size(); ++i) {
    const RankedCandidate& candidate = ranked[i];
    table.AddRow({std::to_string(i + 1), std::string(candidate.suggestion.text),
                  std::to_string(candidate.suggestion.score), std::to_string(candidate.score_gap),
                  std::to_string(candidate.edit_distance), std::to_string(candidate.frequency),
                  std::to_string(candidate.value)});
  }
  return text + table.Format("    ");
}

nlohmann::ordered_json RankingJson(const std::vector<RankedCandidate>& ranked) {
  // Starting from an explicit array makes an empty ranking come out as [] rather than null.
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (size_t i = 0; i < ranked.size(); ++i) {
    const RankedCandidate& candidate = ranked[i];
    rows.push_back({{"rank", i + 1},
                    {"entry", candidate.suggestion.text},
                    {"score", candidate.suggestion.score},
                    {"score_gap", candidate.score_gap},
                    {"edit_distance", candidate.edit_distance},
                    {"frequency", candidate.frequency},
                    {"value", candidate.value}});
  }
  return rows;
}

}  // namespace quenvar
