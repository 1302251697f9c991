/*
 * Checks the sentence search against a plain enumeration in 128-bit arithmetic, and the whole
 * corrector on lines typed in a small world. LiteralValue, LiteralWeighed and LiteralTotal work
 * out the score apart from the engine, and LiteralBest tries each combination of weighed readings
 * for the highest total. RandomReadings and RandomWeights draw from generators with fixed seeds,
 * so a failing trial number can be run again. The fixture's tests compare corrected text, or the
 * readings behind it, for chosen lines.
 */
#include "engine/context_correction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/context_learning.h"
#include "engine/quenvar.h"
#include "engine/testing/context_world.h"

namespace quenvar {
namespace {

/// ReadingValue as its documentation spells it, in wide arithmetic.
__int128 LiteralValue(const CandidateReading& r, const ContextWeights& w) {
  // Each weight is widened before it is multiplied, so the result is exact and an overflow in the
  // engine's 64-bit sums would show up as a difference.
  if (!r.as_typed) {
    return __int128{w.ContextFrequency} * r.frequency - __int128{w.ContextScoreGap} * r.score_gap -
           __int128{w.ContextEditDistance} * r.edit_distance;
  }
  if (r.entry != CandidateReading::kNoEntry) return w.KeepListed;
  return __int128{w.KeepUnlisted} + __int128{w.KeepLearned} * std::min<uint32_t>(r.times_seen, 3) +
         (r.name ? w.KeepName : 0) + __int128{w.KeepSpelling} * r.spelling_log;
}

/// The readings of a word that a choice weighs: as typed, then the
/// kReadingsPerWord best entries by value, ties in their order.
std::vector<size_t> LiteralWeighed(const CandidateReadings& readings, const ContextWeights& w) {
  // Needs at least one reading, or size() - 1 would wrap. Counting starts at 1 to leave the typed
  // reading out of the sort; it is put back in front after the cut. Unlike Weighed, this sorts
  // short lists too, so the order may differ between the two, but the test relies only on which
  // indices are in the list.
  std::vector<size_t> entries(readings.size() - 1);
  std::iota(entries.begin(), entries.end(), size_t{1});
  std::stable_sort(entries.begin(), entries.end(),
                   [&](size_t a, size_t b) { return LiteralValue(readings[a], w) > LiteralValue(readings[b], w); });
  if (entries.size() > kReadingsPerWord) entries.resize(kReadingsPerWord);
  entries.insert(entries.begin(), 0);
  return entries;
}

// `choice` holds indices into each word's readings, as ChooseReadings returns them. A sentence of
// n words has n + 1 neighbour terms: three words give start to first, first to second, second to
// third, and third to end.
__int128 LiteralTotal(std::span<const CandidateReadings> sentence, const std::vector<size_t>& choice,
                      const ContextModel& model, const ContextWeights& w) {
  __int128 total = 0;
  ContextWord previous = kSentenceStart;
  for (size_t i = 0; i < sentence.size(); ++i) {
    const CandidateReading& reading = sentence[i][choice[i]];
    total += LiteralValue(reading, w) + __int128{w.Neighbours} * model.LogProbability(previous, reading.model_word);
    previous = reading.model_word;
  }
  return total + __int128{w.Neighbours} * model.LogProbability(previous, kSentenceEnd);
}

/// Every way to read the sentence, by enumeration: the highest total and
/// how many ways reach it.
std::pair<__int128, int> LiteralBest(std::span<const CandidateReadings> sentence, const ContextModel& model,
                                     const ContextWeights& w) {
  // The work is the product of the list sizes: four words with nine weighed readings each make 9^4
  // = 6561 combinations, which is why the sentences compared this way stay short.
  std::vector<std::vector<size_t>> weighed;
  for (const CandidateReadings& readings : sentence) weighed.push_back(LiteralWeighed(readings, w));
  std::vector<size_t> place(sentence.size(), 0), choice(sentence.size());
  __int128 best = std::numeric_limits<__int128>::min();
  int ways = 0;
  for (;;) {
    for (size_t i = 0; i < sentence.size(); ++i) choice[i] = weighed[i][place[i]];
    const __int128 total = LiteralTotal(sentence, choice, model, w);
    if (total > best) {
      best = total;
      ways = 1;
    } else if (total == best) {
      ++ways;
    }
    // `place` counts like an odometer whose first word turns fastest: lists of 2 and 3 readings
    // run through (0,0), (1,0), (0,1), (1,1), (0,2), (1,2). A place that reaches its list's size
    // goes back to 0 and carries to the next word; when the carry runs past the last word, all
    // combinations have been tried.
    size_t i = 0;
    while (i < sentence.size() && ++place[i] == weighed[i].size()) place[i++] = 0;
    if (i == sentence.size()) return {best, ways};
  }
}

// With five words and six sentences, some pairs were seen, such as "b c", and others were not,
// such as "c b", so neighbours have something to tell apart.
ContextModel SmallModel() {
  ContextLearner learner;
  learner.AddLine("a b c. b c d. c d e a. e e b. a c e. d b a c");
  return ContextModel(learner.Tables());
}

CandidateReadings RandomReadings(std::mt19937& random, const ContextModel& model) {
  const std::vector<ContextWord> words = {model.Find("a"), model.Find("b"), model.Find("c"),
                                          model.Find("d"), model.Find("e"), kUnseenWord};
  // From 1 to 12 readings: never none, as LiteralWeighed needs, and with 10 or more the cut to
  // kReadingsPerWord entries comes into play.
  CandidateReadings readings(1 + random() % 12);
  for (size_t k = 0; k < readings.size(); ++k) {
    CandidateReading& r = readings[k];
    r.model_word = words[random() % words.size()];
    if (k == 0) {
      r.entry = random() % 2 ? 5 : CandidateReading::kNoEntry;
      // Runs from 0 to 5, past the 3 sightings at which ReadingValue stops counting.
      r.times_seen = random() % 6;
      r.name = random() % 2;
      // The cast comes before the minus sign, as the remainder is unsigned and negating it would
      // wrap.
      r.spelling_log = -static_cast<int32_t>(random() % 30000);
    } else {
      r.as_typed = false;
      // Any number but kNoEntry would do: the value of an entry put in does not depend on which
      // entry it is.
      r.entry = static_cast<uint32_t>(k);
      r.score_gap = random() % 500;
      r.edit_distance = random() % 4;
      r.frequency = static_cast<uint8_t>(random() % 256);
    }
  }
  return readings;
}

/// Weights whose terms are of about the same size for the features of
/// RandomReadings, so that each can tip a choice.
ContextWeights RandomWeights(std::mt19937& random) {
  // Draws from -most to most: within(10) takes a remainder of 21, 0 to 20, and moves it down by
  // 10. The remainder is made signed first so that the result can go below zero.
  const auto within = [&](int32_t most) { return static_cast<int32_t>(random() % (2 * most + 1)) - most; };
  ContextWeights w;
  // Never negative, unlike the others, and at times 0, when the neighbours have no say.
  w.Neighbours = static_cast<int32_t>(random() % 40);
  // The limits match the largest features drawn: a gap of 499 * 400 is 199,600, a distance of 3 *
  // 60,000 is 180,000, and a frequency of 255 * 800 is 204,000, all near the 200,000 allowed for
  // KeepListed.
  w.ContextScoreGap = within(400);
  w.ContextEditDistance = within(60'000);
  w.ContextFrequency = within(800);
  w.KeepListed = within(200'000);
  w.KeepUnlisted = within(200'000);
  w.KeepLearned = within(60'000);
  w.KeepName = within(200'000);
  w.KeepSpelling = within(10);
  return w;
}

TEST(ContextCorrectionTest, ChoosesTheBestReadingOfTheWholeSentence) {
  const ContextModel model = SmallModel();
  std::mt19937 random(11);
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<CandidateReadings> sentence(1 + random() % 4);
    for (CandidateReadings& readings : sentence) readings = RandomReadings(random, model);
    // The first trial takes the default weights, the others random ones.
    const ContextWeights weights = trial == 0 ? ContextWeights{} : RandomWeights(random);
    const std::vector<size_t> chosen = ChooseReadings(sentence, model, weights);
    ASSERT_EQ(chosen.size(), sentence.size());
    const auto [best, ways] = LiteralBest(sentence, model, weights);
    std::vector<size_t> allowed;
    for (size_t i = 0; i < sentence.size(); ++i) {
      const std::vector<size_t> weighed = LiteralWeighed(sentence[i], weights);
      // The total alone would not show a pick from outside the weighed readings, so membership is
      // checked as well.
      EXPECT_NE(std::find(weighed.begin(), weighed.end(), chosen[i]), weighed.end()) << "trial " << trial;
    }
    // Totals are compared rather than indices, because several choices may reach the same best
    // total.
    EXPECT_TRUE(LiteralTotal(sentence, chosen, model, weights) == best) << "trial " << trial;
    if (ways == 1) {
      // With one best way, it is the one; ties go to earlier readings.
      EXPECT_EQ(ChooseReadings(sentence, model, weights), chosen);
    }
  }
  EXPECT_TRUE(ChooseReadings({}, model, ContextWeights{}).empty());
}

TEST(ContextCorrectionTest, TiesGoToTheEarlierReading) {
  // No weight and no model: every reading of the sentence is worth the same.
  ContextWeights nothing;
  // Goes through the member pointers in kContextFields instead of naming each weight.
  for (const ContextField& field : kContextFields) nothing.*field.member = 0;
  std::mt19937 random(2);
  std::vector<CandidateReadings> sentence(4);
  // The readings still differ in gap, distance and frequency; only the zero weights make them
  // equal, which leaves their order as the one thing that can decide.
  for (CandidateReadings& readings : sentence) readings = RandomReadings(random, SmallModel());
  EXPECT_EQ(ChooseReadings(sentence, ContextModel(), nothing), std::vector<size_t>(4, 0));
  const std::vector<size_t> order = OrderByNeighbours(sentence[0], kSentenceStart, kSentenceEnd, ContextModel(), nothing);
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
}

TEST(ContextCorrectionTest, ExtremeWeightsSaturateInsteadOfOverflowing) {
  const ContextModel model = SmallModel();
  std::mt19937 random(3);
  std::vector<CandidateReadings> sentence(30);
  for (CandidateReadings& readings : sentence) readings = RandomReadings(random, model);
  for (const int32_t extreme : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    ContextWeights weights;
    for (const ContextField& field : kContextFields) weights.*field.member = extreme;
    // The largest 32-bit gap times a weight of about 2^31 in size comes to nearly 2^62, half of
    // what int64_t holds. The typed reading gets the gap too, but its value does not use it.
    for (CandidateReading& reading : sentence[0]) reading.score_gap = std::numeric_limits<int32_t>::max();
    const std::vector<size_t> chosen = ChooseReadings(sentence, model, weights);
    ASSERT_EQ(chosen.size(), sentence.size());
    // Only the form of the answer is checked: one index per word, each within that word's
    // readings.
    for (size_t i = 0; i < chosen.size(); ++i) EXPECT_LT(chosen[i], sentence[i].size());
    EXPECT_EQ(OrderByNeighbours(sentence[0], kSentenceStart, kSentenceEnd, model, weights).size(), sentence[0].size());
  }
}

TEST(ContextCorrectionTest, OrdersOneWordByItsNeighbours) {
  const ContextModel model = SmallModel();
  std::mt19937 random(8);
  for (int trial = 0; trial < 200; ++trial) {
    const CandidateReadings readings = RandomReadings(random, model);
    const ContextWeights weights = RandomWeights(random);
    // "zz" is not among the words SmallModel learned. The left neighbour changes every trial and
    // the right one is the sentence end on every third, so the first four trials already cover all
    // four pairings.
    const ContextWord left = model.Find(trial % 2 ? "a" : "zz");
    const ContextWord right = trial % 3 ? model.Find("c") : kSentenceEnd;
    const std::vector<size_t> order = OrderByNeighbours(readings, left, right, model, weights);
    std::vector<size_t> expected(readings.size());
    std::iota(expected.begin(), expected.end(), size_t{0});
    const auto value = [&](size_t k) {
      return LiteralValue(readings[k], weights) +
             __int128{weights.Neighbours} * model.LogProbability(left, readings[k].model_word) +
             __int128{weights.Neighbours} * model.LogProbability(readings[k].model_word, right);
    };
    std::stable_sort(expected.begin(), expected.end(), [&](size_t a, size_t b) { return value(a) > value(b); });
    // The complete order can be compared, ties included, since a stable sort of the same values
    // has just one result.
    EXPECT_EQ(order, expected) << "trial " << trial;
  }
}

TEST(ContextCorrectionTest, MostSlipsGrowWithTheWord) {
  // The lengths stand on both sides of the steps: 3 and 4 letters, then 11 and 12. The context
  // limit differs only in the first two rows, where its floor of two applies. In the last row the
  // length is far past the 1000 letters that count.
  const struct {
    size_t letters;
    uint32_t alone, in_context;
  } cases[] = {{0, 1, 2}, {3, 1, 2}, {4, 2, 2}, {8, 3, 3}, {11, 3, 3}, {12, 4, 4}, {size_t{1} << 40, 251, 251}};
  for (const auto& c : cases) {
    EXPECT_EQ(MostSlipsFor(c.letters), c.alone) << c.letters;
    EXPECT_EQ(MostContextSlipsFor(c.letters), c.in_context) << c.letters;
  }
}

/// Correction in a small world of a few dozen words and sentences.
class ContextCorrectorTest : public ::testing::Test {
 protected:
  // A new corrector for each line starts with an empty cache, so no case depends on the one before
  // it. The temporary WeightSet may go at once because the corrector copies it.
  std::string Correct(std::string_view line) const {
    const ContextCorrector corrector(world_.dictionary, world_.data, world_.model, WeightSet{});
    return corrector.CorrectLine(line, ContextWeights{});
  }

  const test_support::ContextWorld world_;
};

TEST_F(ContextCorrectorTest, NeighboursDecide) {
  // "teh" is unlisted and gets candidates whatever stands beside it; "op" is listed, so it gets
  // them only because the model saw neither pair around it. The full stop in "we qzxj. go" parts
  // two sentences but is not written out.
  const struct {
    std::string typed;
    std::string corrected;
  } cases[] = {
      {"teh foot op the stair", "the foot of the stair"},               // a short typo that is a listed word
      {"not a primary aim of thin book", "not a primary aim of this book"},  // a word that does not fit
      {"a thin man is here", "a thin man is here"},                   // listed words that fit stay
      {"I want to go form here", "I want to go from here"},
      {"I didn t go", "I DIDN T go"},       // pieces of a contraction are no typos
      {"we qzxj. go", "we QZXJ go"},        // nothing near: kept, in capitals
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Correct(c.typed), c.corrected) << c.typed;
}

TEST_F(ContextCorrectorTest, WordsKeepTheCaseTheyWereTypedIn) {
  // The words here are listed or replaced by entries, so their case comes from InTypedCase; the
  // capitals given to unlisted words in NeighboursDecide come from UpperCase instead.
  const struct {
    std::string typed;
    std::string corrected;
  } cases[] = {
      {"Teh foot op the stair", "The foot of the stair"},  // a first capital raises the entry put in
      {"We want to go form here", "We want to go from here"},  // and stays on a listed word kept
      {"THE FOOT OP THE STAIR", "THE FOOT OF THE STAIR"},      // capitals stay capitals
      {"i want to go", "I want to go"},                        // a capital the list writes is never lowered
      {"tHe foot", "the foot"},                                // a first letter small: as listed
      {"a tv is here", "a TV is here"},
  };
  for (const auto& c : cases) EXPECT_EQ(Correct(c.typed), c.corrected) << c.typed;
}

TEST_F(ContextCorrectorTest, EntriesNeverToSuggestAreNeverPutIn) {
  // Shows first that "from" is put in when nothing forbids it; otherwise the check at the end
  // could pass for another reason.
  EXPECT_EQ(Correct("I want to go frrom here"), "I want to go from here");
  RankingData data;
  // The frequencies are the same as before, so the list of entries never to suggest is all that
  // differs. `data` is declared before the corrector, which refers to it and must go first.
  data.frequencies = world_.data.frequencies;
  data.never_suggest = NeverSuggestList::FromText(world_.dictionary, "from\n");
  const ContextCorrector corrector(world_.dictionary, data, world_.model, WeightSet{});
  // Only "from" is ruled out: another entry, or the typed word in capitals, may stand in its
  // place.
  EXPECT_NE(corrector.CorrectLine("I want to go frrom here", ContextWeights{}), "I want to go from here");
}

TEST_F(ContextCorrectorTest, ReadingsOfAListedWordThatFitsAreItselfAlone) {
  const ContextCorrector corrector(world_.dictionary, world_.data, world_.model, WeightSet{});
  // For "the" the pair with the sentence start is enough to fit, so its following word does not
  // matter. "thin" has four letters and may be replaced by entries up to max(2, 1 + 4 / 4) = 2
  // slips away, which is what keeps "op" out.
  const std::vector<std::string_view> sentence = {"the", "thin", "book"};
  const std::vector<CandidateReadings> readings = corrector.Readings(sentence);
  ASSERT_EQ(readings.size(), 3u);
  EXPECT_EQ(readings[0].size(), 1u) << "'the' starts sentences in the model";
  EXPECT_GT(readings[1].size(), 1u) << "'thin' after 'the' and before 'book' was never seen";
  for (const CandidateReading& reading : readings[1]) {
    EXPECT_NE(corrector.TextOf(reading, sentence[1]), "op") << "three slips from 'thin'";
  }
  // The reading as typed comes first even when entries follow it.
  EXPECT_EQ(corrector.TextOf(readings[1][0], "thin"), "thin");
}

}  // namespace
}  // namespace quenvar
