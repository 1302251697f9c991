// The learned model held to a literal interpolated Kneser-Ney bigram model:
// counts in maps, the textbook formula, every pair of words tried.
#include "engine/context_learning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/context_model.h"
#include "engine/testing/literal_ranking.h"

namespace quenvar {
namespace {

// Every word RandomSentences makes starts with a w and holds a digit, so neither these two marks
// nor the unseen word below can collide with a learned one.
constexpr char kStart[] = "<s>";
constexpr char kEnd[] = "</s>";
constexpr char kUnseen[] = "NEVERSEEN";

/// Interpolated Kneser-Ney over bigram counts kept by spelling.
class LiteralBigrams {
 public:
  // Raises each word before counting, as ContextWordHash does, so that both sides merge the same
  // spellings. A sentence of n words gives n + 1 pairs. An empty one would count a pair of start
  // and end here, while AddSentence skips it, so callers must pass sentences with words.
  explicit LiteralBigrams(const std::vector<std::vector<std::string>>& sentences) {
    for (const auto& sentence : sentences) {
      std::string previous = kStart;
      for (const std::string& word : sentence) {
        const std::string raised = literal::Capitals(word);
        ++pairs_[{previous, raised}];
        words_.insert(raised);
        previous = raised;
      }
      ++pairs_[{previous, kEnd}];
    }
    double once = 0, twice = 0;
    // The loop runs over distinct pairs: as_previous_ adds up their counts, while followers_ and
    // preceders_ gain one per pair. If A B was seen three times and A C once, A has as_previous_ 4
    // and followers_ 2.
    for (const auto& [pair, count] : pairs_) {
      as_previous_[pair.first] += count;
      ++followers_[pair.first];
      ++preceders_[pair.second];
      once += count == 1;
      twice += count == 2;
    }
    // Six pairs seen once and two seen twice give 6 / (6 + 4) = 0.6. With none seen once the ratio
    // is 0, and the clamp to 0.1 still leaves unseen pairs some probability, whose log is then
    // finite.
    discount_ = once + twice == 0 ? 0.5 : std::clamp(once / (once + 2 * twice), 0.1, 0.9);
    kinds_ = static_cast<double>(words_.size()) + 2;  // the words, the end, an unseen word
  }

  // Summed over the learned words, the end and one unseen word, this gives 1: the preceders add up
  // to the number of distinct pairs, and the halves to 0.5 * kinds_.
  double Alone(const std::string& word) const {
    const double preceders = preceders_.contains(word) ? preceders_.at(word) : 0;
    return (preceders + 0.5) / (static_cast<double>(pairs_.size()) + 0.5 * kinds_);
  }

  double Probability(const std::string& previous, const std::string& word) const {
    if (!as_previous_.contains(previous)) return Alone(word);
    const double count = pairs_.contains({previous, word}) ? pairs_.at({previous, word}) : 0;
    // With a discount of 0.5, a previous word seen 4 times with 2 followers, a pair seen 3 times
    // and Alone at 0.1, this is (2.5 + 0.5 * 2 * 0.1) / 4 = 0.65. For an unseen pair the max drops
    // the first term instead of letting it go negative.
    return (std::max(count - discount_, 0.0) + discount_ * followers_.at(previous) * Alone(word)) /
           as_previous_.at(previous);
  }

  const std::set<std::string>& Words() const { return words_; }
  bool Saw(const std::string& previous, const std::string& word) const { return pairs_.contains({previous, word}); }

 private:
  std::map<std::pair<std::string, std::string>, double> pairs_;
  std::map<std::string, double> as_previous_, followers_, preceders_;
  std::set<std::string> words_;
  double discount_ = 0;
  double kinds_ = 0;
};

// The two marks have fixed numbers and no slot in the word table, so Find would report them as
// unseen.
ContextWord WordOf(const ContextModel& model, const std::string& word) {
  if (word == kStart) return kSentenceStart;
  if (word == kEnd) return kSentenceEnd;
  return model.Find(word);
}

// Draws straight from std::mt19937 with remainders, not through a standard distribution, whose
// results may differ between libraries; a failing seed therefore gives the same sentences
// everywhere.
std::vector<std::vector<std::string>> RandomSentences(uint32_t seed, size_t count, size_t vocabulary) {
  std::mt19937 random(seed);
  std::vector<std::string> words;
  for (size_t i = 0; i < vocabulary; ++i) {
    std::string word = "w";
    word += static_cast<char>('a' + i % 26);
    // The index keeps words apart once the letters repeat: 0 gives "wa0" and 26 gives "wa26".
    word += std::to_string(i);
    words.push_back(word);
  }
  std::vector<std::vector<std::string>> sentences(count);
  for (auto& sentence : sentences) {
    // From 1 to 8 words, never none, as LiteralBigrams needs.
    const size_t length = 1 + random() % 8;
    for (size_t i = 0; i < length; ++i) {
      // Skewed, as real text is, so that counts of one and two both occur.
      std::string word = words[std::min(random() % vocabulary, random() % vocabulary)];
      if (random() % 3 == 0) word[0] = 'W';  // letter case never splits a word
      sentence.push_back(word);
    }
  }
  return sentences;
}

TEST(ContextLearningTest, EveryPairHasTheLiteralProbability) {
  for (const uint32_t seed : {1u, 2u, 3u}) {
    const auto sentences = RandomSentences(seed, 150 * seed, 10 * seed);
    ContextLearner learner;
    for (const auto& sentence : sentences) {
      const std::vector<std::string_view> words(sentence.begin(), sentence.end());
      learner.AddSentence(words);
    }
    // Building the model from tables writes them out as file bytes and checks those, so this test
    // also covers the file's layout.
    const ContextModel model(learner.Tables());
    const LiteralBigrams literal(sentences);
    // Stops here on a mismatch, since a differing vocabulary changes the probabilities of the
    // pairs compared below.
    ASSERT_EQ(model.LearnedWords(), literal.Words().size());
    // The start appears only as a previous word and the end only as a next one, the places they
    // take in training. The unseen word stands on both sides, which reaches each fallback in
    // LogProbability.
    std::vector<std::string> previous = {kStart, kUnseen}, next = {kEnd, kUnseen};
    previous.insert(previous.end(), literal.Words().begin(), literal.Words().end());
    next.insert(next.end(), literal.Words().begin(), literal.Words().end());
    for (const std::string& a : previous) {
      for (const std::string& b : next) {
        const double expected = std::log(literal.Probability(a, b)) * 1024;
        // Two rounded terms for a pair never seen, one for a pair seen.
        EXPECT_NEAR(model.LogProbability(WordOf(model, a), WordOf(model, b)), expected, 1.01)
            << "seed " << seed << ": " << a << " " << b;
        EXPECT_EQ(model.SawPair(WordOf(model, a), WordOf(model, b)), literal.Saw(a, b)) << a << " " << b;
      }
    }
  }
}

/// ln P(word) by a letter trigram model of `words`, each counted once.
double LiteralSpelling(const std::set<std::string>& words, const std::string& word) {
  std::map<std::string, double> triples, pairs;
  // Two marks in front give the first letter a full context, like the two zeros CountLetters
  // starts from. "an" becomes "^^AN$", with the triples ^^A, ^AN and AN$.
  const auto padded = [](const std::string& w) { return "^^" + literal::Capitals(w) + "$"; };
  for (const std::string& w : words) {
    const std::string p = padded(w);
    for (size_t i = 2; i < p.size(); ++i) {
      ++triples[p.substr(i - 2, 3)];
      ++pairs[p.substr(i - 2, 2)];
    }
  }
  double total = 0;
  const std::string p = padded(word);
  for (size_t i = 2; i < p.size(); ++i) {
    const double seen = triples.contains(p.substr(i - 2, 3)) ? triples[p.substr(i - 2, 3)] : 0;
    const double context = pairs.contains(p.substr(i - 2, 2)) ? pairs[p.substr(i - 2, 2)] : 0;
    // Each of 27 outcomes, 26 letters and the end, gets a tenth, hence 2.7. After a context never
    // seen, each has 0.1 / 2.7 = 1/27.
    total += std::log((seen + 0.1) / (context + 2.7));
  }
  return total;
}

TEST(ContextLearningTest, SpellingsHaveTheLiteralLetterModelsProbability) {
  ContextLearner learner;
  // "the" occurs three times in differing case but stands once in `learned`: only a word's first
  // sighting adds to the letter counts.
  learner.AddLine("the then than thin this that these there their. The THE shin chin");
  learner.AddLine("a an and sand hand band banner");
  const ContextModel model(learner.Tables());
  const std::set<std::string> learned = {"THE", "THEN", "THAN", "THIN", "THIS", "THAT", "THESE", "THERE",
                                         "THEIR", "SHIN", "CHIN", "A", "AN", "AND", "SAND", "HAND", "BAND", "BANNER"};
  double mean = 0;
  for (const std::string& word : learned) mean += LiteralSpelling(learned, word) / double(learned.size());
  for (const std::string word : {"the", "Thxn", "sandy", "q", "zzzzzz", "an-d"}) {
    // The model passes over the hyphen without breaking the letter context, so the literal side is
    // given the spelling without it.
    const std::string letters = word == std::string("an-d") ? "and" : word;
    // One rounded term a letter, and one for the end.
    EXPECT_NEAR(model.SpellingLogProbability(word), LiteralSpelling(learned, letters) * 1024,
                0.51 * double(letters.size() + 1))
        << word;
  }
  EXPECT_LT(model.SpellingLogProbability("thxn"), model.SpellingLogProbability("than"));
  // The longest learned word, BANNER, adds up seven rounded terms, six letters and the end.
  EXPECT_NEAR(model.TypicalSpellingLog(), mean * 1024, 0.51 * 7) << "the words' mean, each counted once";
  // Each further q costs about ln(1/27) * 1024, or -3375, so a million of them pass -3.3 billion.
  // That is below what 32 bits hold, and only the 64-bit sum lets the clamp work.
  EXPECT_EQ(model.SpellingLogProbability(std::string(1'000'000, 'q')), kLeastSpellingLog);
  EXPECT_EQ(ContextModel().SpellingLogProbability("the"), 0);
}

TEST(ContextLearningTest, WordsAreFoundInAnyCaseAndCounted) {
  ContextLearner learner;
  learner.AddLine("The cat sat. THE DOG sat! the end");
  learner.AddLine("");
  // The full stop and the exclamation mark end two sentences, the line's end closes the third, and
  // the empty line adds none.
  EXPECT_EQ(learner.Sentences(), 3u);
  EXPECT_EQ(learner.Words(), 8u);
  const ContextModel model(learner.Tables());
  EXPECT_EQ(model.LearnedWords(), 5u);
  EXPECT_EQ(model.Find("the"), model.Find("tHe"));
  EXPECT_EQ(model.TimesSeen(model.Find("THE")), 3u);
  EXPECT_EQ(model.TimesSeen(model.Find("sat")), 2u);
  EXPECT_EQ(model.Find("mouse"), kUnseenWord);
  EXPECT_EQ(model.TimesSeen(kUnseenWord), 0u);
  EXPECT_TRUE(model.SawPair(model.Find("sat"), kSentenceEnd));
  EXPECT_FALSE(model.SawPair(model.Find("cat"), model.Find("dog")));
  EXPECT_TRUE(model.SawPair(kSentenceStart, model.Find("the")));
}

TEST(ContextLearningTest, AnEmptyModelFindsNothingAndRanksAllAlike) {
  // The first model has no bytes at all. The second is a full file with only the two sentence
  // marks and an all-empty word table, so Find takes a different way out in each.
  for (const ContextModel& model : {ContextModel(), ContextModel(ContextLearner().Tables())}) {
    EXPECT_EQ(model.Find("word"), kUnseenWord);
    // In the untrained model both sides are ln 0.5 in model units, -710; in the default one both
    // fall back on the same unseen_log.
    EXPECT_EQ(model.LogProbability(kSentenceStart, kUnseenWord), model.LogProbability(kUnseenWord, kSentenceEnd));
    EXPECT_LE(model.LogProbability(kSentenceStart, kSentenceEnd), 0);
    EXPECT_EQ(model.LearnedWords(), 0u);
  }
}

}  // namespace
}  // namespace quenvar
