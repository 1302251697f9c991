// The second stage of suggesting: recognition's best candidates re-ordered
// by how likely each is the word the user meant.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/quenvar.h"
#include "engine/ranking_weights.h"

namespace quenvar {

class NeverSuggestList;
class WordFrequencies;

/// How many of recognition's best candidates the ranking re-orders: the
/// word meant is among them for all but about one misspelling in a hundred.
inline constexpr size_t kRankedCandidates = 20;

/// A candidate with the features that rank it.
struct RankedCandidate {
  Suggestion suggestion;       ///< the entry and its recognition score
  int64_t score_gap = 0;       ///< the best candidate's score less this one's
  uint32_t edit_distance = 0;  ///< typing slips between the word and the entry
  uint8_t frequency = 0;       ///< how often the entry is used (0: unknown)
  bool unasked_capital = false;  ///< the entry has a capital; the word, none
  int64_t value = 0;           ///< what the ranking orders by, highest first
};

/// The score gap as the ranking counts it: never below 0 nor above 2^31 - 1,
/// so that a value can never overflow whatever the weights.
int64_t RankedScoreGap(int32_t best_score, int32_t score);

/// Frequency * frequency - ScoreGap * gap - EditDistance * distance -
/// Capitals * unasked_capital.
int64_t RankingValue(const RankedCandidate& candidate, const RankingWeights& ranking);

/// Ranks suggestions over one dictionary, its frequencies and the entries
/// never to suggest; all three must outlive the ranker.
class SuggestionRanker {
 public:
  SuggestionRanker(const QuenvarClass& dictionary, const WordFrequencies& frequencies,
                   const NeverSuggestList& never_suggest);

  /// Recognition's best max(kRankedCandidates, count) candidates for `word`,
  /// without the entries never to suggest unless `word` is one of them,
  /// highest value first, ties in recognition's order.
  [[nodiscard]] std::vector<RankedCandidate> Rank(std::string_view word, size_t count,
                                                  const WeightSet& weights,
                                                  const RankingWeights& ranking) const;
  /// The first `count` candidates of Rank.
  [[nodiscard]] std::vector<Suggestion> Suggest(std::string_view word, size_t count,
                                                const WeightSet& weights,
                                                const RankingWeights& ranking) const;

 private:
  const QuenvarClass& dictionary_;
  const WordFrequencies& frequencies_;
  const NeverSuggestList& never_suggest_;
};

}  // namespace quenvar
