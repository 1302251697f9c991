// Spell checking as an editor asks for it: is this word right, and what
// could it be instead. Knows nothing of Enchant, so tests can drive it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/quenvar.h"
#include "engine/weight_set.h"

namespace quenvar {

/// How many suggestions a word gets at most: a menu's worth.
inline constexpr size_t kSuggestionCount = 10;

/// A word list with its weights, and the words the user accepted on top.
class Speller {
 public:
  Speller(QuenvarClass dictionary, const WeightSet& weights);

  /// True when the exact look-up finds `word`; for a word holding other
  /// characters than letters (an apostrophe, a hyphen, a digit) also when
  /// each run of letters in it is an entry; and for every accepted word.
  [[nodiscard]] bool Check(std::string_view word) const;

  /// The best entries for `word`, best first, spelled as in the word list,
  /// at most kSuggestionCount, never `word` itself.
  [[nodiscard]] std::vector<std::string> Suggest(std::string_view word) const;

  /// The weights suggestions are ranked by.
  const WeightSet& Weights() const { return weights_; }

  /// Takes `word` as correct from now on (a session or personal addition).
  void Accept(std::string_view word);
  /// Takes back an earlier Accept of `word`; entries of the list stay correct.
  void Forget(std::string_view word);

 private:
  bool IsEntry(std::string_view word) const;

  QuenvarClass dictionary_;
  WeightSet weights_;
  std::unordered_set<std::string> accepted_;
};

}  // namespace quenvar
