#include "engine/candidate_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/quenvar.h"
#include "engine/score_scan.h"
#include "engine/testing/describe.h"
#include "engine/word_explanation.h"
#include "testing/misspellings.h"
#include "testing/shipped_list.h"

namespace quenvar {
namespace {

/// A word one edit away from a random entry of any kind: apostrophes,
/// capitals and short entries included, and the edit may make another entry.
std::string MisspelledEntry(std::mt19937& random, const QuenvarClass& dictionary) {
  return test_support::Misspell(std::string(dictionary.Word(random() % dictionary.WordCount())),
                                random);
}

WeightSet Random(std::mt19937& random) {
  WeightSet weights;
  for (const WeightField& field : kWeightFields) {
    weights.*field.member = static_cast<int32_t>(random() % 61) - 30;
  }
  weights.MinLengthRatio = static_cast<int32_t>(random() % 101);
  weights.MinimumScore = static_cast<int32_t>(random() % 61);
  return weights;
}

/// Every candidate of `word` scored on its own and sorted, best first,
/// ties in list order: what the search must give without scoring them all.
std::vector<Suggestion> ScoreEveryCandidate(const QuenvarClass& dictionary, const std::string& word,
                                            const WeightSet& weights, size_t count) {
  const WordExplanation explanation = ExplainWord(dictionary, word, weights);
  std::vector<Suggestion> all;
  for (const ExplainedCandidate& candidate : explanation.candidates) {
    all.push_back({candidate.index, dictionary.Word(candidate.index), candidate.terms.Total()});
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const Suggestion& a, const Suggestion& b) { return a.score > b.score; });
  if (all.size() > count) all.resize(count);
  return all;
}

class CandidateSearchTest : public ::testing::TestWithParam<NamedScanKernel> {};

INSTANTIATE_TEST_SUITE_P(EveryKernel, CandidateSearchTest,
                         ::testing::ValuesIn(AvailableScanKernels()), KernelName());

// On the real word list most blocks are passed over unread. The search must
// still pick exactly what scoring every candidate picks, and rank exactly
// as scoring every candidate and sorting does.
TEST_P(CandidateSearchTest, SearchOnTheShippedListEqualsScoringEveryCandidate) {
  const QuenvarClass dictionary = test_support::LoadShippedList(GetParam());
  std::mt19937 random(2026);
  for (int i = 0; i < 150; ++i) {
    const std::string word = MisspelledEntry(random, dictionary);
    for (const WeightSet& weights : {WeightSet{}, test_support::WeakPruningWeights(), test_support::TunedLikeWeights(),
                                      Random(random)}) {
      SCOPED_TRACE(word + " with " + Describe(weights));
      ASSERT_EQ(dictionary.RecognizeWord(word, weights), ExplainWord(dictionary, word, weights).result);
      if (dictionary.IndexOf(PreparedWord::From(word).text)) continue;
      ASSERT_EQ(dictionary.Suggest(word, 5, weights), ScoreEveryCandidate(dictionary, word, weights, 5));
    }
  }
}

}  // namespace
}  // namespace quenvar
