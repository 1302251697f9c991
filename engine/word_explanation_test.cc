/*
 * Checks the recorded steps of recognition in three ways: one example term by term, a table of the
 * possible outcomes, and random comparison with both RecognizeWord and a separate literal model.
 * The first two use the default weights, so their expected numbers depend on those defaults. The
 * random part derives dictionary, words and weights from a seed that the failure trace names, so a
 * failing run can be repeated.
 */
#include "engine/word_explanation.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/quenvar.h"
#include "engine/testing/literal_model.h"

namespace quenvar {
namespace {

constexpr char kWorkedExample[] = "HELLO\nHELP\nWORLD\n";

QuenvarClass Dictionary(std::string_view text) {
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText(text);
  return dictionary;
}

std::vector<std::string> Texts(const WordExplanation& explanation) {
  std::vector<std::string> texts;
  for (const ExplainedCandidate& candidate : explanation.candidates) texts.push_back(candidate.text);
  return texts;
}

TEST(WordExplanationTest, WorkedExampleTermByTerm) {
  const QuenvarClass dictionary = Dictionary(kWorkedExample);
  const WordExplanation explanation = ExplainWord(dictionary, "HELO", WeightSet{});
  EXPECT_EQ(explanation.prepared, "HELO");
  EXPECT_FALSE(explanation.exact.has_value());
  // An ASSERT, since the lines below index candidates 0 and 1.
  ASSERT_EQ(Texts(explanation), (std::vector<std::string>{"HELLO", "HELP"}));

  const ScoreTerms& hello = explanation.candidates[0].terms;
  EXPECT_EQ((std::vector<int32_t>{hello.first_letter, hello.last_letter, hello.length,
                                  hello.letters, hello.positions, hello.Total()}),
            (std::vector<int32_t>{25, 25, -10, 15, 15, 70}));
  // The letters term alone sinks HELP: the other four sum to 25, and -485 takes the total to -460,
  // below the 0 a candidate needs to be chosen.
  const ScoreTerms& help = explanation.candidates[1].terms;
  EXPECT_EQ((std::vector<int32_t>{help.first_letter, help.last_letter, help.length,
                                  help.letters, help.positions, help.Total()}),
            (std::vector<int32_t>{25, -25, 10, -485, 15, -460}));

  EXPECT_EQ(explanation.chosen, 0u);
  EXPECT_EQ(explanation.best_score, 70);
  EXPECT_TRUE(explanation.accepted);
  EXPECT_EQ(explanation.result, "HELLO");
}

TEST(WordExplanationTest, EachWayOutOfTheRecognizer) {
  struct Case {
    std::string_view words;
    std::string_view word;
    std::optional<uint32_t> exact;
    std::vector<std::string> candidates;
    std::optional<size_t> chosen;
    int32_t best_score;
    bool accepted;
    std::string_view result;
  };
  // A best_score of -1 stands for nothing chosen, both where nothing was scored and where the only
  // score was negative.
  const std::vector<Case> cases = {
      // Found as it is: nothing scored, the stored spelling returned.
      {"Hello\nHELP\n", " hello ", 0, {}, std::nullopt, -1, false, "Hello"},
      // Blank: the empty string.
      {kWorkedExample, " \t", std::nullopt, {}, std::nullopt, -1, false, ""},
      // The best, 30, is chosen but falls short of 35: the word as passed in.
      {kWorkedExample, "HELPS", std::nullopt, {"HELLO", "HELP"}, 1, 30, false, "HELPS"},
      // -435 is never chosen.
      {kWorkedExample, "wrld", std::nullopt, {"WORLD"}, std::nullopt, -1, false, "wrld"},
      // Too short for every entry.
      {kWorkedExample, "HEL", std::nullopt, {}, std::nullopt, -1, false, "HEL"},
      // Three scores of 40: the first in list order stays chosen.
      {"SPOT\nPOST\nOPTS\n", "OPST", std::nullopt, {"OPTS", "POST", "SPOT"}, 0, 40, true, "OPTS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word));
    // The dictionary is a temporary that is gone after this statement; the explanation stays
    // usable because it holds its own strings.
    const WordExplanation explanation = ExplainWord(Dictionary(c.words), c.word, WeightSet{});
    EXPECT_EQ(explanation.exact, c.exact);
    EXPECT_EQ(Texts(explanation), c.candidates);
    EXPECT_EQ(explanation.chosen, c.chosen);
    EXPECT_EQ(explanation.best_score, c.best_score);
    EXPECT_EQ(explanation.accepted, c.accepted);
    EXPECT_EQ(explanation.result, c.result);
  }
}

class Random {
 public:
  explicit Random(uint32_t seed) : bits_(seed) {}
  // n must not be 0. The standard fixes the output of mt19937 but not that of its distributions,
  // so a plain remainder gives the same draws with any library.
  uint32_t Below(uint32_t n) { return bits_() % n; }
  // Both ends are included: Between(-40, 40) takes Below(81), which is 0 to 80, and shifts it by
  // -40.
  int32_t Between(int32_t low, int32_t high) {
    return low + static_cast<int32_t>(Below(static_cast<uint32_t>(high - low + 1)));
  }
  char Pick(std::string_view from) { return from[Below(static_cast<uint32_t>(from.size()))]; }

 private:
  std::mt19937 bits_;
};

// Few letters, both cases and a few other bytes: many shared letters, many
// candidates, ties, and entries whose ends are no letters.
constexpr std::string_view kBytes = "ABEHLOPSTabehlopst' -";

std::string RandomText(Random& random, uint32_t max_length) {
  std::string text;
  // At least one byte, though it may be a blank, so a word can still be empty once prepared.
  const uint32_t length = 1 + random.Below(max_length);
  for (uint32_t i = 0; i < length; ++i) text += random.Pick(kBytes);
  return text;
}

WeightSet RandomWeights(Random& random) {
  WeightSet weights;
  if (random.Below(4) == 0) return weights;
  for (const WeightField& field : kWeightFields) {
    weights.*field.member = random.Between(-40, 40);
  }
  // Replaces the loop's draw for this field, whose default of 80 lies outside -40 to 40.
  weights.MinLengthRatio = random.Between(-10, 105);
  // The draw covers the first nine fields of the table, MinimumScore among them, so a set may
  // instead get a threshold that only the highest possible score reaches.
  if (random.Below(5) == 0) {
    // Scores that wrap around.
    weights.*kWeightFields[random.Below(9)].member = std::numeric_limits<int32_t>::max();
  }
  return weights;
}

TEST(WordExplanationTest, AgreesWithRecognitionAndTheLiteralModel) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    Random random(seed);
    std::string words;
    // From 0 to 39 entries, so an empty dictionary is tried too.
    const uint32_t entries = random.Below(40);
    for (uint32_t i = 0; i < entries; ++i) words += RandomText(random, 8) + "\n";
    const QuenvarClass dictionary = Dictionary(words);
    literal::Dictionary model;
    model.Load(words);
    for (int i = 0; i < 20; ++i) {
      const std::string word = RandomText(random, 9);
      const WeightSet weights = RandomWeights(random);
      SCOPED_TRACE("seed " + std::to_string(seed) + " word '" + word + "'");
      const WordExplanation explanation = ExplainWord(dictionary, word, weights);
      ASSERT_EQ(explanation.result, dictionary.RecognizeWord(word, weights));
      ASSERT_EQ(explanation.result, model.RecognizeWord(word, weights));
      // Nothing was scored on these two paths, so there are no candidates to hold against the
      // model's.
      if (explanation.prepared.empty() || explanation.exact) {
        EXPECT_TRUE(explanation.candidates.empty());
        continue;
      }
      const std::vector<literal::Candidate> expected =
          model.ScoredCandidates(explanation.prepared, weights);
      // The sizes must agree before the loop indexes both lists; comparing by position also checks
      // the scoring order.
      ASSERT_EQ(explanation.candidates.size(), expected.size());
      for (size_t c = 0; c < expected.size(); ++c) {
        EXPECT_EQ(explanation.candidates[c].text, expected[c].text);
        EXPECT_EQ(explanation.candidates[c].terms.Total(), expected[c].score) << expected[c].text;
      }
    }
  }
}

}  // namespace
}  // namespace quenvar
