#include "speller/speller.h"

namespace quenvar {

Speller::Speller(std::shared_ptr<const SpellerWords> words, const SettingsWeights& weights)
    : words_(std::move(words)), weights_(weights) {}

bool Speller::IsRight(std::string_view word) const { return Dictionary().IndexOf(word).has_value(); }

std::vector<CasedSuggestion> Speller::Suggest(std::string_view word, size_t count) const {
  return SuggestionsInTypedCase(word, RankedEntries(word, count));
}

std::vector<Suggestion> Speller::RankedEntries(std::string_view word, size_t count) const {
  return Ranker().Suggest(word, count, Weights(), Ranking());
}

std::vector<RankedCandidate> Speller::Rank(std::string_view word, size_t count) const {
  return Ranker().Rank(word, count, Weights(), Ranking());
}

SuggestionRanker Speller::Ranker() const {
  return SuggestionRanker(words_->dictionary, words_->ranking_data.frequencies, words_->ranking_data.never_suggest);
}

}  // namespace quenvar
