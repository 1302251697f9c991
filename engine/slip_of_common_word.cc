#include "engine/slip_of_common_word.h"

#include "engine/text.h"

namespace quenvar {
namespace {

bool IsAllCapitals(std::string_view word) {
  for (char c : word) {
    if (c >= 'a' && c <= 'z') return false;
  }
  return true;
}

}  // namespace

bool IsSlipOfCommonWord(const SuggestionRanker& ranker, std::string_view word, const WeightSet& weights,
                        const RankingWeights& ranking) {
  // Names in capitals are macros and acronyms, coined on purpose (GTEST).
  if (word.size() < kShortestSlip || IsAllCapitals(word)) return false;
  const std::vector<RankedCandidate> ranked = ranker.Rank(word, 1, weights, ranking);
  if (ranked.empty()) return false;
  const RankedCandidate& best = ranked.front();
  // A slip keeps the first letter; a letter put before a word coins a new
  // one (cflags, xcode, gmock).
  const std::string_view meant = best.suggestion.text;
  if (meant.empty() || UpCase(meant.front()) != UpCase(word.front())) return false;
  return best.edit_distance == 1 && best.frequency >= kCommonFrequency;
}

}  // namespace quenvar
