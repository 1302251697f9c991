// The speller every front end asks: is this word right, and what could it
// be instead, in the case it was typed. The command line, the language
// server and the Enchant provider each cut text their own way and ask it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/quenvar.h"
#include "engine/suggestion_ranking.h"
#include "engine/typed_case.h"
#include "settings/settings_file.h"
#include "speller/speller_words.h"
#include "speller/vocabularies.h"

namespace quenvar {

/// What else a front end takes as right: the words its user accepted.
using AlsoRight = std::function<bool(std::string_view)>;

/// A word list with its ranking's data, the weights suggestions are made
/// by, and the vocabularies words are accepted from. Every question may be
/// asked on many threads at once.
class Speller {
 public:
  /// A speller over `words`, scoring and ranking by `weights`, that also
  /// accepts the words of `accepted` (which it never suggests).
  Speller(std::shared_ptr<const SpellerWords> words, const SettingsWeights& weights, Vocabularies accepted = {});

  /// True when `word` is right: the list, a vocabulary or `also` holds it
  /// in a case the words' CaseRule allows, or it is a possessive or a
  /// contraction of such a word ("nation's", "isn't"); U+2019 and U+02BC
  /// read as apostrophes. The one place where every front end learns it.
  [[nodiscard]] bool IsRight(std::string_view word, const AlsoRight& also = {}) const;
  /// True when the list holds `word` in a case the words' CaseRule allows:
  /// what `correct` and suggestions know, without the rules IsRight adds.
  [[nodiscard]] bool IsListed(std::string_view word) const;

  /// Up to `count` suggestions for `word`, best first as the ranking orders
  /// them, after the entries `first` (a front end's own matches, scored 0),
  /// each in the letter case `word` was typed in and each spelling once.
  [[nodiscard]] std::vector<CasedSuggestion> Suggest(std::string_view word, size_t count,
                                                     std::span<const uint32_t> first = {}) const;
  /// The ranking's first `count` entries for `word`, as the list spells them.
  [[nodiscard]] std::vector<Suggestion> RankedEntries(std::string_view word, size_t count) const;
  /// The ranked candidates for `word` with the features that order them.
  [[nodiscard]] std::vector<RankedCandidate> Rank(std::string_view word, size_t count) const;
  /// The ranking stage over this speller's words; valid while they are.
  [[nodiscard]] SuggestionRanker Ranker() const;

  const QuenvarClass& Dictionary() const { return words_->Dictionary(); }
  /// The loaded words, for a speller over them with other weights.
  const std::shared_ptr<const SpellerWords>& Words() const { return words_; }
  const WeightSet& Weights() const { return weights_.weights; }
  const RankingWeights& Ranking() const { return weights_.ranking; }
  /// The vocabularies words are accepted from.
  const Vocabularies& Accepted() const { return accepted_; }
  /// The weights of choosing among corrections by their neighbours.
  const ContextWeights& ByContext() const { return weights_.context; }

 private:
  bool IsInVocabulary(std::string_view word) const;

  std::shared_ptr<const SpellerWords> words_;
  SettingsWeights weights_;
  Vocabularies accepted_;
};

}  // namespace quenvar
