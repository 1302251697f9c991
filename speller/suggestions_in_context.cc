/*
 * Turns the speller's ranked candidates into readings that a context model can weigh, has
 * OrderByNeighbours order them between the two neighbouring words, and returns the first `count`
 * in the typed word's case. SuggestInContext does the ranking and hands over to OrderInContext,
 * which also serves callers that already hold a ranking. Without a model the ranking's own order
 * stands.
 */
#include "speller/suggestions_in_context.h"

#include "engine/context_correction.h"

namespace quenvar {
namespace {

/// `word` as the model knows it, or `edge` for no word.
ContextWord ModelWord(const ContextModel& model, std::string_view word, ContextWord edge) {
  return word.empty() ? edge : model.Find(word);
}

}  // namespace

std::vector<CasedSuggestion> SuggestInContext(const Speller& speller, std::string_view word,
                                              const NeighbourWords& neighbours, size_t count) {
  if (speller.Words()->Context() == nullptr) return speller.Suggest(word, count);
  return OrderInContext(speller, word, speller.Rank(word, count), neighbours, count);
}

std::vector<CasedSuggestion> OrderInContext(const Speller& speller, std::string_view word,
                                            std::span<const RankedCandidate> ranked,
                                            const NeighbourWords& neighbours, size_t count) {
  const ContextModel* model = speller.Words()->Context();
  std::vector<Suggestion> entries;
  if (model == nullptr) {
    for (size_t i = 0; i < ranked.size() && i < count; ++i) entries.push_back(ranked[i].suggestion);
    return SuggestionsInTypedCase(word, entries, *speller.Words()->Reading().letters);
  }
  CandidateReadings readings;
  readings.reserve(ranked.size());
  for (const RankedCandidate& candidate : ranked) {
    CandidateReading reading;
    reading.as_typed = false;
    reading.entry = candidate.suggestion.index;
    // The model is asked by text, because `entry` is a position in the dictionary.
    reading.model_word = model->Find(candidate.suggestion.text);
    reading.score_gap = candidate.score_gap;
    reading.edit_distance = candidate.edit_distance;
    reading.frequency = candidate.frequency;
    readings.push_back(reading);
  }
  // These are positions in `readings`, which runs parallel to `ranked`: with an order of 2, 0, 1
  // and a count of 2, the result is ranked[2], then ranked[0].
  const std::vector<size_t> order =
      OrderByNeighbours(readings, ModelWord(*model, neighbours.left, kSentenceStart),
                        ModelWord(*model, neighbours.right, kSentenceEnd), *model, speller.ByContext());
  for (size_t i = 0; i < order.size() && entries.size() < count; ++i) entries.push_back(ranked[order[i]].suggestion);
  return SuggestionsInTypedCase(word, entries, *speller.Words()->Reading().letters);
}

}  // namespace quenvar
