// The linear judge against the engine: the same verdict for every pair,
// whatever the weights.
#include "tuning/linear_judge.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/quenvar.h"
#include "engine/testing/describe.h"
#include "testing/misspellings.h"
#include "testing/shipped_list.h"

namespace quenvar {
namespace {

/// What the engine makes of a pair: recognition and the suggestion lists.
Verdict EngineVerdict(const QuenvarClass& dictionary, const WordPair& pair,
                      const WeightSet& weights) {
  return {JudgePair(dictionary, pair, weights).outcome,
          static_cast<uint8_t>(SuggestionDepth(dictionary, pair, weights))};
}

class Generator {
 public:
  explicit Generator(uint32_t seed) : random_(seed) {}

  size_t Below(size_t n) { return random_() % n; }

  /// Letters from a small alphabet, so that words share letters and ends.
  std::string Letters(size_t shortest, size_t longest) {
    static const std::string alphabet = "ABDELORSWabdelorsw";
    std::string text;
    for (size_t length = shortest + Below(longest - shortest + 1); text.size() < length;) {
      text += alphabet[Below(alphabet.size())];
    }
    return text;
  }

  /// Mostly letters; now and then an apostrophe, a blank or a byte above
  /// 127 inside, or a blank at the end, which the candidate tests must take
  /// as the engine does.
  std::string Entry() {
    std::string entry = Letters(1, 8);
    switch (Below(8)) {
      case 0:
        entry.insert(entry.begin() + static_cast<std::ptrdiff_t>(Below(entry.size() + 1)), '\'');
        break;
      case 1:
        entry += ' ';
        break;
      case 2:
        entry.insert(entry.begin() + static_cast<std::ptrdiff_t>(Below(entry.size() + 1)), '\xe9');
        break;
      default:
        break;
    }
    return entry;
  }

  /// Mostly one typed word, sometimes an entry itself, two words, no word,
  /// or a word inside punctuation.
  std::string Misspelling(const std::vector<std::string>& entries) {
    switch (Below(10)) {
      case 0:
        return entries[Below(entries.size())];
      case 1:
        return Letters(1, 5).append(" ").append(Letters(1, 5));
      case 2:
        return std::string("-").append(Letters(1, 8)).append("!");
      case 3:
        return "42";
      default:
        return Letters(1, 9);
    }
  }

  std::string Correct(const std::vector<std::string>& entries) {
    if (Below(8) == 0) return Letters(2, 6);  // mostly no entry
    return entries[Below(entries.size())];
  }

  /// Weights around the defaults' size, now and then one at an extreme so
  /// that scores wrap.
  WeightSet Weights() {
    WeightSet weights;
    for (const WeightField& field : kWeightFields) {
      weights.*field.member = static_cast<int32_t>(Below(81)) - 40;
    }
    weights.MinLengthRatio = static_cast<int32_t>(Below(111)) - 5;
    if (Below(4) == 0) {
      const int32_t extremes[] = {INT32_MIN, INT32_MAX, 1 << 30, -(1 << 29)};
      weights.*kWeightFields[Below(kWeightFields.size())].member = extremes[Below(4)];
    }
    return weights;
  }

 private:
  std::mt19937 random_;
};

TEST(LinearJudgeTest, GivesTheEnginesVerdictForRandomListsPairsAndWeights) {
  Generator generate(11);
  for (int list = 0; list < 150; ++list) {
    std::vector<std::string> entries;
    std::string text;
    for (int i = 0; i < 40; ++i) {
      entries.push_back(generate.Entry());
      text += entries.back() + "\n";
    }
    QuenvarClass dictionary;
    dictionary.LoadWordsFromText(text);
    std::vector<WordPair> pairs;
    for (int i = 0; i < 30; ++i) {
      pairs.push_back({generate.Misspelling(entries), generate.Correct(entries), {}});
    }
    const LinearJudge judge(dictionary, pairs, 2);
    std::vector<uint32_t> every(pairs.size());
    std::iota(every.begin(), every.end(), 0u);
    for (int set = 0; set < 8; ++set) {
      const WeightSet weights = set == 0 ? WeightSet{} : generate.Weights();
      for (size_t i = 0; i < pairs.size(); ++i) {
        ASSERT_EQ(judge.Judge(i, weights), EngineVerdict(dictionary, pairs[i], weights))
            << "list " << list << ": '" << pairs[i].misspelling << "' -> '" << pairs[i].correct
            << "' with " << Describe(weights) << "\n" << text;
      }
      ASSERT_EQ(judge.Count(weights, every, 2), CountOutcomes(dictionary, pairs, weights, 1));
    }
  }
}

TEST(LinearJudgeTest, GivesTheEnginesVerdictOnTheShippedList) {
  const QuenvarClass dictionary = test_support::LoadShippedList();
  std::mt19937 random(12);
  std::vector<WordPair> pairs;
  while (pairs.size() < 150) {
    const std::string word(dictionary.Word(random() % dictionary.WordCount()));
    if (word.size() < 4 || word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
      continue;
    }
    pairs.push_back({test_support::Misspell(word, random), word, {}});
  }
  const LinearJudge judge(dictionary, pairs, 2);
  // The defaults, a set like the tuned ones (little pruning, a low minimum)
  // and one that lets every entry of both letter lists in.
  WeightSet every_length;
  every_length.MinLengthRatio = 0;
  for (const WeightSet& weights : {WeightSet{}, test_support::TunedLikeWeights(), every_length}) {
    for (size_t i = 0; i < pairs.size(); ++i) {
      ASSERT_EQ(judge.Judge(i, weights), EngineVerdict(dictionary, pairs[i], weights))
          << pairs[i].misspelling << " -> " << pairs[i].correct << " with " << Describe(weights);
    }
  }
}

}  // namespace
}  // namespace quenvar
