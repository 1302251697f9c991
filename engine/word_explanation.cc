/*
 * Replays recognition in order and records each stage: preparation, exact look-up, scoring, choice
 * and threshold. An early return leaves the later fields at their defaults, which shows where the
 * word left the path.
 */
#include "engine/word_explanation.h"

#include "engine/quenvar.h"

namespace quenvar {
namespace {

/// The recognizer's choice: the first strictly greater score wins, starting
/// from -1, so a candidate needs at least 0 to be chosen at all.
std::optional<size_t> Choose(const std::vector<ExplainedCandidate>& candidates) {
  std::optional<size_t> chosen;
  int32_t best_score = -1;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const int32_t score = candidates[i].terms.Total();
    // With scores -5, 30, 30 the first does not beat -1, the second is taken, and the third only
    // equals it, so position 1 is returned.
    if (score > best_score) {
      best_score = score;
      chosen = i;
    }
  }
  return chosen;
}

}  // namespace

WordExplanation ExplainWord(const QuenvarClass& dictionary, std::string_view word,
                            const WeightSet& weights) {
  WordExplanation explanation;
  explanation.word = std::string(word);
  const PreparedWord prepared = PreparedWord::From(word);
  explanation.prepared = prepared.text;
  // A blank word leaves with an empty result, not with the word as passed in.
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
  explanation.chosen = Choose(explanation.candidates);
  if (explanation.chosen) {
    explanation.best_score = explanation.candidates[*explanation.chosen].terms.Total();
  }
  // The has_value test matters when MinimumScore is negative: with nothing chosen, best_score is
  // still -1 and could pass the threshold.
  explanation.accepted =
      explanation.chosen.has_value() && explanation.best_score >= weights.MinimumScore;
  explanation.result = explanation.accepted ? explanation.candidates[*explanation.chosen].text
                                            : explanation.word;
  return explanation;
}

}  // namespace quenvar
