/*
 * Checks the judging of pairs against small word lists: first single pairs, then tallies and the
 * split by word list, then whole runs. The tables hold for a default-constructed WeightSet, so
 * changing the default weights can change what they should expect. The last test compares a
 * one-thread run with single calls, then uses it as the baseline that runs on more threads must
 * match.
 */
#include "tuning/evaluation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/quenvar.h"

namespace quenvar {
namespace {

// The worked example's list, in the case a word file might have it.
QuenvarClass WorkedExample() {
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText("Hello\nhelp\nworld\nhelped\n");
  return dictionary;
}

TEST(EvaluationTest, JudgesAPairByWhatRecognitionReturns) {
  const QuenvarClass dictionary = WorkedExample();
  // Words left alone come back in upper case, or in the entry's spelling as for help. Digits and
  // punctuation separate words and are lost, so wrld-wrld returns as WRLD WRLD and still counts as
  // unchanged: the comparison is with the misspelling's words, not its raw text.
  const struct {
    const char* misspelling;
    const char* correct;
    Outcome outcome;
    const char* result;
  } cases[] = {
      {"helo", "hello", Outcome::kCorrect, "Hello"},     // case ignored both ways
      {" HELO ", "HELLO", Outcome::kCorrect, "Hello"},
      {"helo", "help", Outcome::kWrong, "Hello"},
      {"wrld", "world", Outcome::kUnchanged, "WRLD"},    // scored, rejected
      {"help", "helped", Outcome::kUnchanged, "help"},   // itself an entry
      {"helo wrld", "world", Outcome::kWrong, "Hello WRLD"},
      {"wrld-wrld", "world", Outcome::kUnchanged, "WRLD WRLD"},
      {"h3lo", "hello", Outcome::kUnchanged, "H LO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.misspelling);
    const PairResult judged = JudgePair(dictionary, {c.misspelling, c.correct, {}}, WeightSet{});
    EXPECT_EQ(judged.outcome, c.outcome);
    EXPECT_EQ(judged.result, c.result);
  }
}

TEST(EvaluationTest, SuggestionDepthIsWhereTheRightWordComesAmongTheSuggestions) {
  // HELO: Hello 70, help -460. WRLD: world -435, a poor first but a first.
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText("Hello\nhelp\nworld\nhelped\nice cream\n");
  // A pair's depth is the largest place needed by any of its words. For helo,wrld! and help world,
  // help is second for HELO and world is first for WRLD, so the depth is 2. A word kept as typed
  // needs no place beyond the first.
  const struct {
    const char* misspelling;
    const char* correct;
    size_t deepest;
    size_t depth;
  } cases[] = {
      {"helo", "hello", 5, 1},
      {"helo", "HELP", 5, 2},
      {"helo", "help", 1, 0},               // not within the first one
      {"helo", "world", 5, 0},              // no candidate at all
      {"help", "helped", 5, 0},             // an entry is its own only suggestion
      {"Help", "help", 5, 1},
      {"helo wrld", "hello world", 5, 1},
      {"helo,wrld!", "help world", 5, 2},   // the deeper word decides
      {"helo wrld", "hello wrld", 5, 1},    // a word may stay as typed
      {"helo wrld", "hello  world", 5, 0},  // single blanks only
      {"helo wrld", "hello-world", 5, 0},
      {"helo wrld", "hello", 5, 0},
      {"hello", "hello world", 5, 0},
      {"helo icecraem", "Hello ice cream", 5, 1},  // a choice may hold a blank
      {"42 !", "hello", 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.misspelling) + " -> " + c.correct);
    EXPECT_EQ(SuggestionDepth(dictionary, {c.misspelling, c.correct, {}}, WeightSet{}, c.deepest),
              c.depth);
  }
}

TEST(EvaluationTest, TallyCountsEachDepthInEveryTopItReaches) {
  Tally tally;
  // Depth 1 counts in all three tops, 2 and 3 in top3 and top5, 4 and 5 in top5 alone, 0 and 6 in
  // none. That gives 1, 3 and 5 out of seven wrong pairs.
  for (const size_t depth : {0, 1, 2, 3, 4, 5, 6}) tally.Add(Outcome::kWrong, depth);
  EXPECT_EQ(tally, (Tally{0, 0, 7, 1, 3, 5}));
  tally += Tally{1, 2, 3, 4, 5, 6};
  EXPECT_EQ(tally, (Tally{1, 2, 10, 5, 8, 11}));
}

TEST(EvaluationTest, SplitsOffPairsWhoseCorrectWordIsNoEntry) {
  const UsablePairs split =
      SplitByWordList(WorkedExample(), {{"helo", "HELLO", {}}, {"abouta", "about a", {}},
                                        {"wrld", "world", {}}, {"hepl", "helps", {}}});
  // The sizes are asserted, not just expected, because the indexing after them would otherwise run
  // past the end.
  ASSERT_EQ(split.usable.size(), 2u);
  EXPECT_EQ(split.usable[1].misspelling, "wrld");
  ASSERT_EQ(split.not_in_word_list.size(), 2u);
  EXPECT_EQ(split.not_in_word_list[0].correct, "about a");
}

TEST(EvaluationTest, ThreadsChangeNeitherResultsNorCounts) {
  const QuenvarClass dictionary = WorkedExample();
  // The standard fixes mt19937's output, and taking the remainder by hand instead of through a
  // distribution makes every platform judge the same pairs.
  std::mt19937 random(5);
  const std::vector<std::string> misspellings = {"helo", "wrld", "help", "helpd", "hlp", "x"};
  const std::vector<std::string> corrects = {"hello", "help", "world", "helped"};
  std::vector<WordPair> pairs;
  for (int i = 0; i < 1000; ++i) {
    pairs.push_back({misspellings[random() % misspellings.size()],
                     corrects[random() % corrects.size()], {}});
  }
  const std::vector<PairResult> alone = JudgePairs(dictionary, pairs, WeightSet{}, 1);
  for (size_t i = 0; i < pairs.size(); ++i) {
    ASSERT_EQ(alone[i].outcome, JudgePair(dictionary, pairs[i], WeightSet{}).outcome) << i;
  }
  const std::vector<uint8_t> depths = SuggestionDepths(dictionary, pairs, WeightSet{}, 1);
  for (size_t i = 0; i < pairs.size(); ++i) {
    ASSERT_EQ(depths[i], SuggestionDepth(dictionary, pairs[i], WeightSet{})) << i;
  }
  const Tally expected = TallyOf(alone, depths);
  EXPECT_EQ(expected.Pairs(), pairs.size());
  for (unsigned jobs : {2u, 3u, 64u}) {
    SCOPED_TRACE(jobs);
    // Progress may repeat a count but not fall, and must end at the number of pairs.
    size_t last_progress = 0;
    const std::vector<PairResult> shared =
        JudgePairs(dictionary, pairs, WeightSet{}, jobs, [&](size_t done) {
          EXPECT_GE(done, last_progress);
          last_progress = done;
        });
    EXPECT_EQ(last_progress, pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) ASSERT_EQ(shared[i].result, alone[i].result) << i;
    EXPECT_EQ(SuggestionDepths(dictionary, pairs, WeightSet{}, jobs), depths);
    EXPECT_EQ(CountOutcomes(dictionary, pairs, WeightSet{}, jobs), expected);
  }
  // An empty list must give an all-zero tally, even with more threads than pairs.
  EXPECT_EQ(CountOutcomes(dictionary, {}, WeightSet{}, 2), Tally{});
}

}  // namespace
}  // namespace quenvar
