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

namespace quenvar {
namespace {

/// A word one edit away from a random entry: a letter dropped, added,
/// changed or two neighbours swapped.
std::string MisspelledEntry(std::mt19937& random, const QuenvarClass& dictionary) {
  std::string word(dictionary.Word(random() % dictionary.WordCount()));
  const char letter = static_cast<char>('a' + random() % 26);
  const size_t at = random() % (word.size() + 1);
  switch (random() % 4) {
    case 0: if (at < word.size()) word.erase(at, 1); break;
    case 1: word.insert(at, 1, letter); break;
    case 2: if (at < word.size()) word[at] = letter; break;
    default: if (at + 1 < word.size()) std::swap(word[at], word[at + 1]); break;
  }
  return word;
}

WeightSet WeakPruning() {
  WeightSet weights;
  weights.WrongLetter = 0;
  weights.MinLengthRatio = 0;
  return weights;
}

WeightSet Tuned() {
  WeightSet w;
  w.RightFirstLet = 257, w.RightLastLet = -24, w.RightLength = 9, w.RightLetter = 270;
  w.RightLetPos = 45, w.MinimumScore = 8, w.WrongLetter = 216, w.NotRightLetter = 24;
  w.NotRightFirstLet = 36, w.NotRightLastLet = 358, w.MinLengthRatio = 80;
  return w;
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

std::string KernelName(const ::testing::TestParamInfo<NamedScanKernel>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(EveryKernel, CandidateSearchTest,
                         ::testing::ValuesIn(AvailableScanKernels()), KernelName);

// On the real word list most blocks are passed over unread. The search must
// still pick exactly what scoring every candidate picks, and rank exactly
// as scoring every candidate and sorting does.
TEST_P(CandidateSearchTest, SearchOnTheShippedListEqualsScoringEveryCandidate) {
  QuenvarClass dictionary(GetParam());
  dictionary.LoadWords(QUENVAR_WORD_LIST);
  std::mt19937 random(2026);
  for (int i = 0; i < 150; ++i) {
    const std::string word = MisspelledEntry(random, dictionary);
    for (const WeightSet& weights : {WeightSet{}, WeakPruning(), Tuned(), Random(random)}) {
      SCOPED_TRACE(word + " with " + Describe(weights));
      ASSERT_EQ(dictionary.RecognizeWord(word, weights), ExplainWord(dictionary, word, weights).result);
      if (dictionary.IndexOf(PreparedWord::From(word).text)) continue;
      ASSERT_EQ(dictionary.Suggest(word, 5, weights), ScoreEveryCandidate(dictionary, word, weights, 5));
    }
  }
}

}  // namespace
}  // namespace quenvar
