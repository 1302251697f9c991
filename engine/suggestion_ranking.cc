#include "engine/suggestion_ranking.h"

#include <algorithm>
#include <limits>

#include "engine/edit_distance.h"
#include "engine/never_suggest.h"
#include "engine/text.h"
#include "engine/word_frequencies.h"

namespace quenvar {

int64_t RankedScoreGap(int32_t best_score, int32_t score) {
  const int64_t gap = int64_t{best_score} - score;
  return std::clamp<int64_t>(gap, 0, std::numeric_limits<int32_t>::max());
}

int64_t RankingValue(const RankedCandidate& candidate, const RankingWeights& ranking) {
  // At most 2^62 + 2^41 in size: the gap is kept below 2^31 and the
  // distance and frequency at most 2^8, so no sum of terms overflows.
  return int64_t{ranking.Frequency} * candidate.frequency -
         int64_t{ranking.ScoreGap} * candidate.score_gap -
         int64_t{ranking.EditDistance} * candidate.edit_distance -
         int64_t{ranking.Capitals} * candidate.unasked_capital;
}

namespace {

bool HasCapital(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

SuggestionRanker::SuggestionRanker(const QuenvarClass& dictionary,
                                   const WordFrequencies& frequencies,
                                   const NeverSuggestList& never_suggest)
    : dictionary_(dictionary), frequencies_(frequencies), never_suggest_(never_suggest) {}

std::vector<RankedCandidate> SuggestionRanker::Rank(std::string_view word, size_t count,
                                                    const WeightSet& weights,
                                                    const RankingWeights& ranking) const {
  const std::vector<Suggestion> found =
      dictionary_.Suggest(word, std::max(count, kRankedCandidates), weights);
  std::vector<RankedCandidate> ranked;
  ranked.reserve(found.size());
  const EditDistanceFrom distance_from(word);
  // A word typed in small letters is rarely meant as a name: "eith" is
  // "with" far more often than "Edith".
  const bool typed_small = !HasCapital(word);
  for (const Suggestion& suggestion : found) {
    if (never_suggest_.Contains(suggestion.index) && !SameText(word, suggestion.text)) continue;
    RankedCandidate candidate;
    candidate.suggestion = suggestion;
    candidate.score_gap = RankedScoreGap(found.front().score, suggestion.score);
    candidate.edit_distance = distance_from.To(suggestion.text);
    candidate.frequency = frequencies_.Of(suggestion.index);
    candidate.unasked_capital = typed_small && HasCapital(suggestion.text);
    candidate.value = RankingValue(candidate, ranking);
    ranked.push_back(candidate);
  }
  // Insertion sort: stable, as ties keep recognition's order, and for twenty
  // candidates cheaper than a sort that allocates.
  for (size_t i = 1; i < ranked.size(); ++i) {
    for (size_t j = i; j > 0 && ranked[j - 1].value < ranked[j].value; --j) {
      std::swap(ranked[j - 1], ranked[j]);
    }
  }
  return ranked;
}

std::vector<Suggestion> SuggestionRanker::Suggest(std::string_view word, size_t count,
                                                  const WeightSet& weights,
                                                  const RankingWeights& ranking) const {
  const std::vector<RankedCandidate> ranked = Rank(word, count, weights, ranking);
  std::vector<Suggestion> suggestions;
  for (size_t i = 0; i < ranked.size() && i < count; ++i) {
    suggestions.push_back(ranked[i].suggestion);
  }
  return suggestions;
}

}  // namespace quenvar
