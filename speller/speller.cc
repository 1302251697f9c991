#include "speller/speller.h"

#include <algorithm>

namespace quenvar {

Speller::Speller(std::shared_ptr<const SpellerWords> words, const SettingsWeights& weights)
    : words_(std::move(words)), weights_(weights) {}

bool Speller::IsRight(std::string_view word) const {
  const QuenvarClass& dictionary = Dictionary();
  const WordReading& reading = words_->Reading();
  const auto index = dictionary.IndexOf(word);
  if (reading.case_rule == CaseRule::kAnyCase) return index.has_value();
  // The list's look-up ignores the case of A to Z: the case rule decides.
  if (index && IsTypedCaseOf(word, dictionary.Word(*index), *reading.letters)) return true;
  // Even a word of ASCII alone may be an entry's capitals ("SUN" of "ſun").
  const std::span<const uint32_t> alike = words_->AlikeBeyondAscii(word);
  return std::any_of(alike.begin(), alike.end(), [&](uint32_t entry) {
    return IsTypedCaseOf(word, dictionary.Word(entry), *reading.letters);
  });
}

std::vector<CasedSuggestion> Speller::Suggest(std::string_view word, size_t count,
                                              std::span<const uint32_t> first) const {
  std::vector<Suggestion> entries;
  for (uint32_t index : first) entries.push_back({index, Dictionary().Word(index), 0});
  for (const Suggestion& ranked : RankedEntries(word, count)) entries.push_back(ranked);
  return SuggestionsInTypedCase(word, entries, *words_->Reading().letters);
}

std::vector<Suggestion> Speller::RankedEntries(std::string_view word, size_t count) const {
  return Ranker().Suggest(word, count, Weights(), Ranking());
}

std::vector<RankedCandidate> Speller::Rank(std::string_view word, size_t count) const {
  return Ranker().Rank(word, count, Weights(), Ranking());
}

SuggestionRanker Speller::Ranker() const {
  return SuggestionRanker(Dictionary(), words_->Data().frequencies, words_->Data().never_suggest);
}

}  // namespace quenvar
