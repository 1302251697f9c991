/*
 * Corrects a line word by word: a word found in the dictionary takes the entry's spelling at once,
 * and only the others go on to be ranked.
 */
#include "cli/ranked_correction.h"

#include <algorithm>

#include "engine/context_correction.h"
#include "engine/split_words.h"
#include "engine/text.h"
#include "engine/typed_case.h"
#include "speller/speller.h"

namespace quenvar {
namespace {

std::string CorrectedWord(const Speller& speller, std::string_view word) {
  if (const auto index = speller.Dictionary().IndexOf(word)) {
    return InTypedCase(speller.Dictionary().Word(*index), TypedCaseOf(word));
  }
  const std::vector<RankedCandidate> ranked = speller.Rank(word, 1);
  // Must come before max_element, whose result could not be dereferenced for an empty list.
  if (ranked.empty()) return UpperCase(word);
  const int32_t best_score =
      std::max_element(ranked.begin(), ranked.end(), [](const RankedCandidate& a, const RankedCandidate& b) {
        return a.suggestion.score < b.suggestion.score;
      })->suggestion.score;
  const RankedCandidate& first = ranked.front();
  // The two tests may look at different candidates: the threshold takes the highest score,
  // wherever it ranks, while the slip limit applies to the front entry that would be put in.
  if (best_score < speller.Weights().MinimumScore || first.edit_distance > MostSlipsFor(word.size())) {
    return UpperCase(word);
  }
  return InTypedCase(first.suggestion.text, TypedCaseOf(word));
}

}  // namespace

std::string RankedCorrectLine(const Speller& speller, std::string_view line) {
  std::string result;
  bool first = true;
  ForEachWord(line, [&](std::string_view word) {
    if (!first) result += ' ';
    first = false;
    result += CorrectedWord(speller, word);
  });
  return result;
}

}  // namespace quenvar
