#include "engine/word_explanation.h"

#include "engine/quenvar.h"

namespace quenvar {
namespace {

/// The recognizer's choice: the first strictly greater score wins, starting
/// from -1, so a candidate needs at least 0 to be chosen at all.
void Choose(WordExplanation& explanation) {
  for (size_t i = 0; i < explanation.candidates.size(); ++i) {
    const int32_t score = explanation.candidates[i].terms.Total();
    if (score > explanation.best_score) {
      explanation.best_score = score;
      explanation.chosen = i;
    }
  }
}

}  // namespace

WordExplanation ExplainWord(const QuenvarClass& dictionary, std::string_view word,
                            const WeightSet& weights) {
  WordExplanation explanation;
  explanation.word = std::string(word);
  const PreparedWord prepared = PreparedWord::From(word);
  explanation.prepared = prepared.text;
  if (prepared.text.empty()) return explanation;
  if (const std::optional<size_t> exact = dictionary.IndexOf(prepared.text)) {
    explanation.exact = static_cast<uint32_t>(*exact);
    explanation.result = std::string(dictionary.Word(*exact));
    return explanation;
  }
  for (const uint32_t index : dictionary.CandidatesOf(prepared, weights)) {
    const std::string_view text = dictionary.Word(index);
    explanation.candidates.push_back(
        {index, std::string(text),
         ScoreCandidate(prepared, text, dictionary.ProfileOf(index), weights)});
  }
  Choose(explanation);
  explanation.accepted =
      explanation.chosen.has_value() && explanation.best_score >= weights.MinimumScore;
  explanation.result = explanation.accepted ? explanation.candidates[*explanation.chosen].text
                                            : explanation.word;
  return explanation;
}

}  // namespace quenvar
