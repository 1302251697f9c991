// The speller every front end asks: is this word right, and what could it
// be instead, in the case it was typed. The command line, the language
// server and the Enchant provider each cut text their own way and ask it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/quenvar.h"
#include "engine/suggestion_ranking.h"
#include "engine/typed_case.h"
#include "settings/settings_file.h"
#include "speller/speller_words.h"

namespace quenvar {

/// A word list with its ranking's data and the weights suggestions are
/// made by. Every question may be asked on many threads at once.
class Speller {
 public:
  /// A speller over `words`, scoring and ranking by `weights`.
  Speller(std::shared_ptr<const SpellerWords> words, const SettingsWeights& weights);

  /// True when `word` is right: the list holds it in a case the words'
  /// CaseRule allows. The one place where every front end learns it.
  [[nodiscard]] bool IsRight(std::string_view word) const;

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
  /// The weights of choosing among corrections by their neighbours.
  const ContextWeights& ByContext() const { return weights_.context; }

 private:
  std::shared_ptr<const SpellerWords> words_;
  SettingsWeights weights_;
};

}  // namespace quenvar
