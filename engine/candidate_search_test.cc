#include "engine/candidate_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/quenvar.h"
#include "engine/word_explanation.h"

namespace quenvar {
namespace {

const QuenvarClass& ShippedList() {
  static const QuenvarClass dictionary = [] {
    QuenvarClass loaded;
    loaded.LoadWords(QUENVAR_WORD_LIST);
    return loaded;
  }();
  return dictionary;
}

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

// On the real word list the bounds rule out almost every candidate. The
// search must still pick exactly what scoring every candidate picks.
TEST(CandidateSearchTest, PruningOnTheShippedListChangesNoResult) {
  const QuenvarClass& dictionary = ShippedList();
  std::mt19937 random(2026);
  for (int i = 0; i < 150; ++i) {
    const std::string word = MisspelledEntry(random, dictionary);
    for (const WeightSet& weights : {WeightSet{}, WeakPruning(), Tuned(), Random(random)}) {
      ASSERT_EQ(dictionary.RecognizeWord(word, weights),
                ExplainWord(dictionary, word, weights).result)
          << word << " with " << weights.MinimumScore << " " << weights.WrongLetter;
    }
  }
}

}  // namespace
}  // namespace quenvar
