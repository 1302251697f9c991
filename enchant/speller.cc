#include "enchant/speller.h"

#include "engine/split_words.h"

namespace quenvar {

Speller::Speller(QuenvarClass dictionary, const WeightSet& weights)
    : dictionary_(std::move(dictionary)), weights_(weights) {}

bool Speller::IsEntry(std::string_view word) const { return dictionary_.IndexOf(word).has_value(); }

bool Speller::Check(std::string_view word) const {
  if (word.empty()) return false;
  if (IsEntry(word) || accepted_.contains(std::string(word))) return true;
  // "well-known" is right when "well" and "known" are; a word of letters
  // alone is its own only run, and "1984" has none to get wrong.
  bool every_run_is_an_entry = true;
  ForEachWord(word, [&](std::string_view run) {
    every_run_is_an_entry = every_run_is_an_entry && IsEntry(run);
  });
  return every_run_is_an_entry;
}

std::vector<std::string> Speller::Suggest(std::string_view word) const {
  std::vector<std::string> suggestions;
  // One more than wanted, for the word itself.
  for (const Suggestion& suggestion :
       dictionary_.Suggest(word, kSuggestionCount + 1, weights_)) {
    if (suggestion.text != word && suggestions.size() < kSuggestionCount) {
      suggestions.emplace_back(suggestion.text);
    }
  }
  return suggestions;
}

void Speller::Accept(std::string_view word) { accepted_.emplace(word); }

void Speller::Forget(std::string_view word) { accepted_.erase(std::string(word)); }

}  // namespace quenvar
