// The findings of an evaluation: counts, skipped pairs and the most frequent failures.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/ranking_weights.h"
#include "engine/weight_set.h"
#include "tuning/evaluation.h"
#include "tuning/pairs_file.h"

namespace quenvar {

class QuenvarClass;

/// One way recognition failed and how often it did.
struct Failure {
  std::string misspelling;
  std::string correct;
  std::string result;
  Outcome outcome = Outcome::kWrong;
  size_t count = 0;
};

/// Everything evaluate reports.
struct EvaluationReport {
  size_t pairs_read = 0;
  std::vector<WordPair> not_in_word_list;
  std::vector<LineRef> malformed;
  Tally tally;
  /// The same pairs with their suggestions ranked, when they were.
  std::optional<Tally> ranked;
  RankingWeights ranking;
  /// Pairs whose misspelling is itself an entry: no weights can change them.
  size_t misspellings_in_word_list = 0;
  std::vector<Failure> failures;  ///< most frequent first
  WeightSet weights;
  unsigned jobs = 1;
  double seconds = 0;

  double WordsPerSecond() const;
};

/// Groups the failed pairs by misspelling, correct word and result, keeps
/// the `limit` most frequent (the first met on a tie).
std::vector<Failure> MostFrequentFailures(const std::vector<WordPair>& pairs,
                                          const std::vector<PairResult>& results,
                                          size_t limit);

/// How many of `pairs` have a misspelling that is an entry of the list.
size_t CountMisspellingsInWordList(const QuenvarClass& dictionary,
                                   const std::vector<WordPair>& pairs);

}  // namespace quenvar
