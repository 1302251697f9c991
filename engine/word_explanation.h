// Why a word is recognized as it is: every step of the word recognizer, kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/score.h"
#include "engine/weight_set.h"

namespace quenvar {

class QuenvarClass;

/// One scored candidate: the dictionary entry and the terms of its score.
struct ExplainedCandidate {
  uint32_t index = 0;  ///< place of the entry in AllWords()
  std::string text;    ///< the entry as stored
  ScoreTerms terms;
};

/// The recognition of one word, step by step.
struct WordExplanation {
  std::string word;      ///< as passed in
  std::string prepared;  ///< upper-cased and trimmed
  /// The entry that the exact look-up found; then nothing was scored.
  std::optional<uint32_t> exact;
  /// Every candidate in scoring order.
  std::vector<ExplainedCandidate> candidates;
  /// Position in `candidates` of the first candidate with the best score
  /// above -1; none when no candidate scored that high.
  std::optional<size_t> chosen;
  int32_t best_score = -1;  ///< the chosen candidate's score, else -1
  bool accepted = false;    ///< a candidate was chosen and reached MinimumScore
  std::string result;       ///< what RecognizeWord returns
};

/// Recognizes `word` as RecognizeWord does, scoring every candidate with the
/// recognizer's own ScoreCandidate, and keeps each step.
WordExplanation ExplainWord(const QuenvarClass& dictionary, std::string_view word,
                            const WeightSet& weights);

}  // namespace quenvar
