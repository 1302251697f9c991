/*
 * Asks the ranker for at most `count` suggestions and returns their texts in the typed word's
 * letter case.
 */
#include "lsp/suggestions_for.h"

#include "engine/typed_case.h"

namespace quenvar::lsp {

std::vector<std::string> SuggestionsFor(const SuggestionRanker& ranker, std::string_view word, int count,
                                        const WeightSet& weights, const RankingWeights& ranking) {
  std::vector<std::string> texts;
  // Cast to size_t, a negative count would become a huge limit.
  if (count <= 0) return texts;
  const std::vector<Suggestion> ranked = ranker.Suggest(word, static_cast<size_t>(count), weights, ranking);
  for (CasedSuggestion& cased : SuggestionsInTypedCase(word, ranked)) texts.push_back(std::move(cased.text));
  return texts;
}

}  // namespace quenvar::lsp
