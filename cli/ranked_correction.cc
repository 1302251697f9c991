#include "cli/ranked_correction.h"

#include <algorithm>

#include "cli/suggestion_source.h"
#include "engine/context_correction.h"
#include "engine/split_words.h"
#include "engine/text.h"

namespace quenvar {
namespace {

std::string CorrectedWord(const SuggestionSource& source, std::string_view word) {
  if (const auto index = source.Dictionary().IndexOf(word)) {
    return std::string(source.Dictionary().Word(*index));
  }
  const std::vector<RankedCandidate> ranked = source.Rank(word, 1);
  if (ranked.empty()) return UpperCase(word);
  const int32_t best_score =
      std::max_element(ranked.begin(), ranked.end(), [](const RankedCandidate& a, const RankedCandidate& b) {
        return a.suggestion.score < b.suggestion.score;
      })->suggestion.score;
  const RankedCandidate& first = ranked.front();
  if (best_score < source.Weights().MinimumScore || first.edit_distance > MostSlipsFor(word.size())) {
    return UpperCase(word);
  }
  return std::string(first.suggestion.text);
}

}  // namespace

std::string RankedCorrectLine(const SuggestionSource& source, std::string_view line) {
  std::string result;
  bool first = true;
  ForEachWord(line, [&](std::string_view word) {
    if (!first) result += ' ';
    first = false;
    result += CorrectedWord(source, word);
  });
  return result;
}

}  // namespace quenvar
