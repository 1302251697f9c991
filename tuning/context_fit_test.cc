/*
 * Checks the context fit against a slower, independent way of counting. Sentences of a small test
 * world get random typing errors. ContextCases turns them into cases, and the tally CountContext
 * draws from those must equal the one made by correcting each sentence as a line of text and
 * comparing it word by word. A second test starts the fit from weights that fix nothing and
 * expects it to gain. The last two tests pin down how words are paired and compared, which the
 * counts rest on.
 */
#include "tuning/context_fit.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/sentence_words.h"
#include "engine/split_words.h"
#include "engine/testing/context_world.h"

namespace quenvar {
namespace {

/// The world's sentences with typing errors: letters replaced, dropped or
/// swapped in about one word in four, and now and then a one-letter word lost.
std::vector<SentencePair> TypedSentences(uint32_t seed) {
  // The raw generator is used without a distribution, so a seed gives the same errors with every
  // standard library.
  std::mt19937 random(seed);
  std::vector<SentencePair> pairs;
  std::string_view text = test_support::kContextWorldText;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    ForEachSentence(text.substr(0, end), [&](const std::vector<std::string_view>& words) {
      // Both sides start as the same words and only `typed` is edited, so typed[i] stays beside
      // right[i].
      SentencePair pair{{words.begin(), words.end()}, {words.begin(), words.end()}};
      for (std::string& word : pair.typed) {
        // One throw decides for the whole word, so it gets at most one error. Dropping a letter
        // needs two or more, so that only a throw of 3 can empty a word, which marks it as lost. A
        // replaced letter may come out the same, leaving the word right.
        const size_t dice = random() % 12;
        if (dice == 0 && word.size() > 1) word.erase(random() % word.size(), 1);
        if (dice == 1) word[random() % word.size()] = static_cast<char>('a' + random() % 26);
        if (dice == 2 && word.size() > 2) std::swap(word[0], word[1]);
        if (dice == 3 && word.size() == 1) word.clear();
      }
      pairs.push_back(std::move(pair));
    });
    text.remove_prefix(end + 1);
  }
  return pairs;
}

/// The tally of correcting each typed sentence as correct does, word by word.
ContextTally TallyByCorrecting(const ContextCorrector& corrector, const std::vector<SentencePair>& pairs,
                               const ContextWeights& weights) {
  ContextTally tally;
  for (const SentencePair& pair : pairs) {
    std::string line;
    // A lost word adds only a blank here, so the corrected line has no word for it. That is why
    // `next` runs apart from `i`: with typed {"", "am"}, right[0] is compared with "" and right[1]
    // with corrected[0].
    for (const std::string& word : pair.typed) line += word + " ";
    std::vector<std::string> corrected;
    SplitWords(corrector.CorrectLine(line, weights), corrected);
    size_t next = 0;
    for (size_t i = 0; i < pair.right.size(); ++i) {
      const std::string result = pair.typed[i].empty() ? "" : corrected.at(next++);
      const bool right = SameWordMeant(result, pair.right[i]);
      ++tally.words;
      tally.wrong += !right;
      if (!SameWordMeant(pair.typed[i], pair.right[i])) {
        ++tally.errored;
        tally.fixed += right;
      } else {
        tally.broken += !right;
      }
    }
  }
  return tally;
}

// Compares figure by figure, so that a failure names the one that differs.
void ExpectSameTally(const ContextTally& a, const ContextTally& b) {
  EXPECT_EQ(a.words, b.words);
  EXPECT_EQ(a.wrong, b.wrong);
  EXPECT_EQ(a.errored, b.errored);
  EXPECT_EQ(a.fixed, b.fixed);
  EXPECT_EQ(a.broken, b.broken);
}

class ContextFitTest : public ::testing::Test {
 protected:
  // Must stay declared before corrector_, which is built from its members: members are initialised
  // in order of declaration.
  const test_support::ContextWorld world_;
  const ContextCorrector corrector_{world_.dictionary, world_.data, world_.model, WeightSet{}};
};

TEST_F(ContextFitTest, JudgesAsCorrectionDoes) {
  std::mt19937 random(4);
  for (const uint32_t seed : {1u, 2u, 3u}) {
    const std::vector<SentencePair> pairs = TypedSentences(seed);
    const std::vector<ContextCase> cases = ContextCases(corrector_, pairs, 2);
    std::vector<uint32_t> all(cases.size());
    std::iota(all.begin(), all.end(), 0u);
    // Trial 0 judges the default weights; each later trial judges those drawn at the end of the
    // one before.
    ContextWeights weights;
    for (int trial = 0; trial < 4; ++trial) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", trial " + std::to_string(trial));
      const ContextTally tally = CountContext(cases, all, world_.model, weights, 2);
      ExpectSameTally(tally, TallyByCorrecting(corrector_, pairs, weights));
      EXPECT_GT(tally.errored, 0u);
      for (const ContextField& field : kContextFields) {
        // The cast comes before the subtraction because the remainder is unsigned and would wrap
        // below zero. The weights run from -500,000 to 500,000.
        weights.*field.member = static_cast<int32_t>(random() % 1'000'001) - 500'000;
      }
    }
  }
}

TEST_F(ContextFitTest, FitsWeightsThatDoNoWorseThanTheStart) {
  const std::vector<SentencePair> pairs = TypedSentences(7);
  const std::vector<ContextCase> cases = ContextCases(corrector_, pairs, 2);
  std::vector<uint32_t> all(cases.size());
  std::iota(all.begin(), all.end(), 0u);
  // A start that keeps every word as typed fixes nothing.
  ContextWeights start;
  start.KeepUnlisted = 100'000'000;
  start.KeepListed = 100'000'000;
  const ContextTally before = CountContext(cases, all, world_.model, start, 2);
  EXPECT_EQ(before.fixed, 0u);
  int passes = 0;
  const ContextWeights fitted = FitContext(cases, all, world_.model, start, 2,
                                           [&](int pass, const ContextWeights&, const ContextTally&) { passes = pass; });
  // Counted afresh from the returned weights, since the callback's last tally belongs to the last
  // descent, which may have done worse than the one kept.
  const ContextTally after = CountContext(cases, all, world_.model, fitted, 2);
  // Passes are numbered on through all descents: four descents with at least one pass for each of
  // five steps make at least 20.
  EXPECT_GT(passes, 1);
  EXPECT_LT(after.wrong, before.wrong);
  EXPECT_GT(after.fixed, 0u);
  EXPECT_EQ(fitted.Neighbours, start.Neighbours) << "only the ratios matter: one weight stays";
  EXPECT_FALSE(ContextBetter(before, after));
}

TEST(PairsAsSentencesTest, EachMisspellingIsASentenceOfItsWords) {
  const std::vector<WordPair> pairs = {{"teh", "the", {}}, {"alot", "a lot", {}}, {"wich one", "which one", {}},
                                       {"42", "", {}}};
  const std::vector<SentencePair> sentences = PairsAsSentences(pairs);
  ASSERT_EQ(sentences.size(), 2u) << "'alot' has one word and 'a lot' two; '42' none";
  EXPECT_EQ(sentences[0].typed, std::vector<std::string>{"teh"});
  // The second sentence comes from the third pair, as "alot" is left out.
  EXPECT_EQ(sentences[1].right, (std::vector<std::string>{"which", "one"}));
}

TEST(SameWordMeantTest, ComparesLowerCasedLetters) {
  EXPECT_TRUE(SameWordMeant("Didn't", "didnt"));
  EXPECT_TRUE(SameWordMeant("THE", "the"));
  EXPECT_FALSE(SameWordMeant("the", "then"));
  // Neither side has a letter, so both reduce to the empty string.
  EXPECT_TRUE(SameWordMeant("", "42"));
}

}  // namespace
}  // namespace quenvar
