/*
 * Answers whether a word is right and what could replace it, from a shared word list and its own
 * weights and vocabularies. IsRight asks the list, the vocabularies and the caller's predicate,
 * then tries the word as a possessive or contraction of one they accept. Suggest puts the caller's
 * entries before the ranked ones and fits them all to the typed case.
 */
#include "speller/speller.h"

#include <algorithm>

#include "speller/apostrophes.h"
#include "speller/word_forms.h"

namespace quenvar {
namespace {

bool HasNonAscii(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

// `words` must not be null, as the methods use it unchecked.
Speller::Speller(std::shared_ptr<const SpellerWords> words, const SettingsWeights& weights, Vocabularies accepted)
    : words_(std::move(words)), weights_(weights), accepted_(std::move(accepted)) {}

bool Speller::IsRight(std::string_view word, const AlsoRight& also) const {
  const auto right = [&](std::string_view form) {
    // `also` is tested first because calling an empty std::function throws.
    return IsListed(form) || IsInVocabulary(form) || (also && also(form));
  };
  // An ASCII word cannot hold U+2019 or U+02BC, so it needs no converted copy.
  if (!HasNonAscii(word)) return right(word) || IsCliticOfRightWord(word, right);
  if (IsListed(word)) return true;  // a list of the user's own may spell U+2019
  // Word processors and phones type U+2019 where the list spells "'".
  const std::string plain = WithPlainApostrophes(word);
  return right(plain) || IsCliticOfRightWord(plain, right);
}

bool Speller::IsInVocabulary(std::string_view word) const {
  const WordReading& reading = words_->Reading();
  const bool any_case = reading.case_rule == CaseRule::kAnyCase;
  return std::any_of(accepted_.begin(), accepted_.end(), [&](const std::shared_ptr<const Vocabulary>& vocabulary) {
    return vocabulary->Holds(word, any_case, *reading.letters);
  });
}

bool Speller::IsListed(std::string_view word) const {
  const QuenvarClass& dictionary = Dictionary();
  const WordReading& reading = words_->Reading();
  const auto index = dictionary.IndexOf(word);
  // Under this rule the first look-up decides alone, so "CAFÉ" is not found by an entry "café".
  if (reading.case_rule == CaseRule::kAnyCase) return index.has_value();
  // The list's look-up ignores the case of A to Z: the case rule decides.
  if (index && IsTypedCaseOf(word, dictionary.Word(*index), *reading.letters)) return true;
  // Even a word of ASCII alone may be an entry's capitals ("SUN" of "ſun").
  const std::span<const uint32_t> alike = words_->AlikeBeyondAscii(word);
  // Several entries can fold to the same letters; one whose case fits is enough.
  return std::any_of(alike.begin(), alike.end(), [&](uint32_t entry) {
    return IsTypedCaseOf(word, dictionary.Word(entry), *reading.letters);
  });
}

std::vector<CasedSuggestion> Speller::Suggest(std::string_view word, size_t count,
                                              std::span<const uint32_t> first) const {
  std::vector<Suggestion> entries;
  // These do not count towards `count`: two entries here and a count of 5 can give up to seven
  // suggestions.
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

// Made afresh for each question, so the speller keeps no ranking state between calls.
SuggestionRanker Speller::Ranker() const {
  return SuggestionRanker(Dictionary(), words_->Data().frequencies, words_->Data().never_suggest);
}

}  // namespace quenvar
