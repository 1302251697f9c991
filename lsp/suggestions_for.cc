#include "lsp/suggestions_for.h"

namespace quenvar::lsp {

std::vector<std::string> SuggestionsFor(const QuenvarClass& dictionary, std::string_view word, int count,
                                        const WeightSet& weights) {
  std::vector<std::string> texts;
  if (count <= 0) return texts;
  for (const Suggestion& suggestion : dictionary.Suggest(word, static_cast<size_t>(count), weights)) {
    texts.emplace_back(suggestion.text);
  }
  return texts;
}

}  // namespace quenvar::lsp
