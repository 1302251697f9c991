/*
 * Builds a dictionary from the text of a word list and answers prepared words from it. Of fills
 * the words first, then a profile for each at the same index, then the two look-up structures.
 * Recognized tries the exact look-up before the scored search, so a listed word is answered
 * whatever the weights.
 */
#include "engine/dictionary.h"

#include <algorithm>

#include "engine/side_by_side.h"
#include "engine/sorted_entries.h"

namespace quenvar {

std::unique_ptr<QuenvarClass::Dictionary> QuenvarClass::Dictionary::Of(BigVector<char> text,
                                                                       ScanKernel kernel) {
  auto dictionary = std::make_unique<Dictionary>(kernel);
  dictionary->words = SortedUniqueLines({text.data(), text.size()});
  dictionary->profiles.reserve(dictionary->words.size());
  for (std::string_view word : dictionary->words) {
    dictionary->profiles.push_back(MakeApproximizer(word));
  }
  // Both builds take finished arrays as input and fill different members, so neither has to wait
  // for the other.
  RunSideBySide([&] { dictionary->exact.Build(dictionary->words); },
                [&] { dictionary->index.Build(dictionary->words, dictionary->profiles); });
  // The words are views into this buffer, so it must be handed over by a move; a copy would leave
  // them pointing at the caller's text.
  dictionary->text = std::move(text);
  return dictionary;
}

std::optional<std::string_view> QuenvarClass::Dictionary::Recognized(const PreparedWord& prepared,
                                                                     const WeightSet& weights) const {
  if (const auto found = exact.Find(words, prepared.text)) return words[*found];
  // A negative MinimumScore is raised to 0: with -50 the search gets a floor of 0, with 50 it gets
  // 50.
  const std::vector<ScoredCandidate> best =
      Best(prepared, weights, 1, std::max(0, weights.MinimumScore));
  if (best.empty()) return std::nullopt;
  return words[best.front().index];
}

std::vector<ScoredCandidate> QuenvarClass::Dictionary::Best(const PreparedWord& prepared,
                                                            const WeightSet& weights, size_t count,
                                                            int32_t floor) const {
  return FindBestCandidates(View(), prepared, weights, {count, floor, kernel});
}

}  // namespace quenvar
