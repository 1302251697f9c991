// Suggestions in the order the command line chose, with the ranking's data.
#pragma once

#include <iosfwd>
#include <string_view>
#include <vector>

#include "cli/ranking_options.h"
#include "engine/never_suggest.h"
#include "engine/quenvar.h"
#include "engine/ranking_weights.h"
#include "engine/suggestion_ranking.h"
#include "engine/word_frequencies.h"

namespace quenvar {

/// The frequency file's and the never-suggest list's names in each folder
/// where the word list is looked for.
inline constexpr char kFrequencyFileName[] = "QuenvarWrds.freq";
inline constexpr char kNeverSuggestFileName[] = "QuenvarNeverSuggest.txt";

/// Suggests for one dictionary, which must outlive it, by the weights and
/// in the order chosen.
class SuggestionSource {
 public:
  /// Reads the ranking's data files for `dictionary` when `options` order by
  /// ranking. A file that is missing or damaged is no failure: `warnings`
  /// gets one "quenvar: warning: " line and the ranking goes on without it.
  SuggestionSource(const QuenvarClass& dictionary, const WeightSet& weights,
                   const RankingWeights& ranking, const RankingOptions& options,
                   std::ostream& warnings);

  /// The first `count` suggestions for `word`.
  [[nodiscard]] std::vector<Suggestion> Suggest(std::string_view word, size_t count) const;
  /// The ranked candidates for `word`, with their features.
  [[nodiscard]] std::vector<RankedCandidate> Rank(std::string_view word, size_t count) const;

  /// The ranking stage over this source's dictionary and data.
  SuggestionRanker Ranker() const { return SuggestionRanker(dictionary_, frequencies_, never_suggest_); }
  const QuenvarClass& Dictionary() const { return dictionary_; }
  const WeightSet& Weights() const { return weights_; }
  const RankingWeights& Ranking() const { return ranking_; }
  SuggestionOrder Order() const { return order_; }

 private:
  const QuenvarClass& dictionary_;
  WeightSet weights_;
  RankingWeights ranking_;
  SuggestionOrder order_;
  WordFrequencies frequencies_;
  NeverSuggestList never_suggest_;
};

}  // namespace quenvar
