// Spell checking as an editor asks Enchant for it: is this word right, and
// what could it be instead. The speller answers; this adds the words the
// user accepted and the provider's way of cutting words (apostrophes of
// every kind, hyphenated words, accents). Knows nothing of Enchant, so
// tests can drive it.
#pragma once

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "speller/speller.h"

namespace quenvar {

struct WordPart;

/// How the provider reads words: Unicode's letters, and an entry right in
/// its typed cases alone ("Paris", "PARIS", not "paris").
WordReading ProviderReading();

/// How many suggestions a word gets at most: a menu's worth.
inline constexpr size_t kSuggestionCount = 10;

/// A speller over words read as the provider reads them (ProviderReading),
/// and the words the user accepted on top. Check and Suggest may run on
/// many threads at once, also beside Accept.
class ProviderDictionary {
 public:
  explicit ProviderDictionary(Speller speller);

  /// True when `word` (U+2019 and U+02BC read as apostrophes) is right to
  /// the speller or an accepted word in one of its typed cases; else when
  /// each of its parts (cut at hyphens and other punctuation) is one, or
  /// holds a digit.
  [[nodiscard]] bool Check(std::string_view word) const;

  /// What `word` could be, best first, at most kSuggestionCount, never
  /// `word` itself, in the case and apostrophe the user typed: the entries
  /// equal to it but for accents, then the ranked ones. In a word of
  /// several parts only the wrong parts are replaced.
  [[nodiscard]] std::vector<std::string> Suggest(std::string_view word) const;

  /// The weights suggestions are ranked by.
  const WeightSet& Weights() const { return speller_.Weights(); }
  /// The word list, shared with the other dictionaries on the same file.
  const SpellerWords& Words() const { return *speller_.Words(); }

  /// Takes `word` as correct from now on (a session or personal addition),
  /// under the same case rule as the entries.
  void Accept(std::string_view word);
  /// Takes back an earlier Accept of `word`; entries of the list stay correct.
  void Forget(std::string_view word);

 private:
  bool IsRightOrAccepted(std::string_view word) const;
  bool IsAccepted(std::string_view word) const;
  bool IsRightPart(const WordPart& part) const;
  std::vector<std::string> SuggestForWord(std::string_view word) const;
  std::vector<std::string> SuggestForParts(std::string_view word) const;
  std::vector<uint32_t> AccentMatches(std::string_view word) const;

  Speller speller_;
  /// Behind a pointer, so that a dictionary can be moved.
  std::unique_ptr<std::shared_mutex> accepted_mutex_ = std::make_unique<std::shared_mutex>();
  /// Accepted words as the user wrote them, by their capitals, which every
  /// typed case of a word shares.
  std::unordered_map<std::string, std::vector<std::string>> accepted_;
};

}  // namespace quenvar
