// Suggestions in the order the command line chose, with the ranking's data.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ranking_options.h"
#include "engine/never_suggest.h"
#include "engine/quenvar.h"
#include "engine/ranking_data.h"
#include "engine/ranking_weights.h"
#include "engine/suggestion_ranking.h"
#include "engine/word_frequencies.h"

namespace quenvar {

/// `chosen`, or the first place where a data file `name` exists among the
/// places the word list is looked for.
std::string DataFile(const std::string& chosen, const char* name);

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
  SuggestionRanker Ranker() const {
    return SuggestionRanker(dictionary_, data_.frequencies, data_.never_suggest);
  }
  const QuenvarClass& Dictionary() const { return dictionary_; }
  const RankingData& Data() const { return data_; }
  const WeightSet& Weights() const { return weights_; }
  const RankingWeights& Ranking() const { return ranking_; }
  SuggestionOrder Order() const { return order_; }

 private:
  const QuenvarClass& dictionary_;
  WeightSet weights_;
  RankingWeights ranking_;
  SuggestionOrder order_;
  RankingData data_;
};

}  // namespace quenvar
