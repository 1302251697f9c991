// Spell checking as an editor asks for it: is this word right, and what
// could it be instead. Knows nothing of Enchant, so tests can drive it.
#pragma once

#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "enchant/shared_speller_words.h"
#include "engine/quenvar.h"
#include "engine/ranking_weights.h"
#include "engine/weight_set.h"

namespace quenvar {

struct WordPart;

/// How many suggestions a word gets at most: a menu's worth.
inline constexpr size_t kSuggestionCount = 10;

/// A word list with its weights, and the words the user accepted on top.
/// Check and Suggest may run on many threads at once, also beside Accept.
class Speller {
 public:
  Speller(std::shared_ptr<const SpellerWords> words, const WeightSet& weights,
          const RankingWeights& ranking = RankingWeights{});
  Speller(QuenvarClass dictionary, const WeightSet& weights,
          const RankingWeights& ranking = RankingWeights{});

  /// True when `word` (U+2019 and U+02BC read as apostrophes) is an entry
  /// or an accepted word as written, with a first capital or in capitals;
  /// else when each of its parts (cut at hyphens and other punctuation) is
  /// one, or holds a digit.
  [[nodiscard]] bool Check(std::string_view word) const;

  /// What `word` could be, best first, at most kSuggestionCount, never
  /// `word` itself, in the case and apostrophe the user typed: the entries
  /// equal to it but for accents, then the ranked ones. In a word of
  /// several parts only the wrong parts are replaced.
  [[nodiscard]] std::vector<std::string> Suggest(std::string_view word) const;

  /// The weights suggestions are ranked by.
  const WeightSet& Weights() const { return weights_; }
  /// The word list, shared with the other spellers on the same file.
  const SpellerWords& Words() const { return *words_; }

  /// Takes `word` as correct from now on (a session or personal addition),
  /// under the same case rule as the entries.
  void Accept(std::string_view word);
  /// Takes back an earlier Accept of `word`; entries of the list stay correct.
  void Forget(std::string_view word);

 private:
  bool IsListedOrAccepted(std::string_view word) const;
  bool IsListed(std::string_view word) const;
  bool IsAccepted(std::string_view word) const;
  bool IsRightPart(const WordPart& part) const;
  std::vector<std::string> SuggestForWord(std::string_view word) const;
  std::vector<std::string> SuggestForParts(std::string_view word) const;
  std::vector<std::string> AccentMatches(std::string_view word) const;
  std::vector<std::string> RankedSuggestions(std::string_view word) const;

  std::shared_ptr<const SpellerWords> words_;
  WeightSet weights_;
  RankingWeights ranking_;
  /// Behind a pointer, so that a Speller can be moved.
  std::unique_ptr<std::shared_mutex> accepted_mutex_ = std::make_unique<std::shared_mutex>();
  /// Accepted words as the user wrote them, by their capitals, which every
  /// form the case rule takes shares.
  std::unordered_map<std::string, std::vector<std::string>> accepted_;
};

}  // namespace quenvar
