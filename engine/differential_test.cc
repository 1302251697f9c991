// The engine against a slow, literal model of the same rules, on random
// dictionaries, words, lines and weight sets. Seeds are fixed, so a failure
// repeats; the traces print the seed and the inputs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/letter_profile.h"
#include "engine/quenvar.h"
#include "engine/score.h"
#include "engine/score_scan.h"
#include "engine/split_words.h"
#include "engine/testing/describe.h"
#include "engine/testing/literal_model.h"
#include "engine/text.h"
#include "engine/word_file.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A small alphabet makes shared letters, many candidates and ties common.
constexpr std::string_view kFewLetters = "ABEHLOPSTabehlopst";
constexpr std::string_view kAllLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Bytes that are no letters but may stand inside an entry or a line.
constexpr std::string_view kOddBytes = " '-09.\t\x7f\x80\xe9\xff[`{";
// Blank means more than the space here: tab, line ends and two control bytes, 0x01 and 0x1f, are
// put around passed words too.
constexpr std::string_view kBlanks = " \t\r\n\x01\x1f";

// One stream of numbers behind every random choice of a test. Each draw moves the stream on, so
// adding, dropping or reordering a draw changes all the inputs that follow it under the same seed.
// The range comes from a plain remainder, because the results of the standard distributions may
// differ between libraries.
class Random {
 public:
  explicit Random(uint32_t seed) : bits_(seed) {}
  // A number from 0 to n - 1. n must not be 0, which would be a division by zero, so callers check
  // for empty containers first.
  uint32_t Below(size_t n) { return static_cast<uint32_t>(bits_() % n); }
  bool OneIn(uint32_t n) { return Below(n) == 0; }
  // Both ends are included: Between(-30, 30) adds Below(61), which is 0 to 60, to -30. The width
  // high - low + 1 is computed in 32 bits and must fit there, so the full range of int32_t needs
  // AnyInt.
  int32_t Between(int32_t low, int32_t high) {
    return static_cast<int32_t>(low + static_cast<int64_t>(Below(static_cast<size_t>(high - low + 1))));
  }
  char Pick(std::string_view from) { return from[Below(from.size())]; }
  int32_t AnyInt() { return static_cast<int32_t>(bits_()); }

 private:
  std::mt19937 bits_;
};

// One word in eight draws from the whole alphabet, the others from the few letters, with the
// alphabet chosen once per word.
std::string Letters(Random& random, size_t length) {
  const std::string_view alphabet = random.OneIn(8) ? kAllLetters : kFewLetters;
  std::string word;
  for (size_t i = 0; i < length; ++i) word += random.Pick(alphabet);
  return word;
}

/// Long words from few letters: around 64 bytes, or long enough that letter
/// totals and counts wrap past 255.
std::string LongLetters(Random& random) {
  std::string word = Letters(random, 1 + random.Below(4));
  // The first range, 56 to 71, lies on both sides of 64, the second, 250 to 309, on both sides of
  // 255. Growing the word from its own one to four letters drives single counts high: 300 bytes
  // grown from "A" hold 300 of them, which is 44 modulo 256.
  const size_t length = random.OneIn(2) ? 56 + random.Below(16) : 250 + random.Below(60);
  while (word.size() < length) word += word[random.Below(word.size())];
  return word;
}

// Each byte is left alone half the time; of the rest, ASCII letters change case by the distance of
// 32 between the two forms, and other bytes stay as they are. The length never changes.
std::string FlipCase(Random& random, std::string text) {
  for (char& c : text) {
    if (random.OneIn(2)) continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return text;
}

// Of twenty draws, about one is empty, one is long, three carry an odd byte and fifteen are one to
// seven plain letters.
std::string RandomEntry(Random& random) {
  switch (random.Below(20)) {
    case 0:
      return "";
    case 1:
      return LongLetters(random);
    case 2:
    case 3:
    case 4: {
      std::string entry = Letters(random, 1 + random.Below(6));
      // The + 1 lets the odd byte also land after the last letter, so entries can begin or end
      // with a space, a tab or a non-ASCII byte.
      entry.insert(random.Below(entry.size() + 1), 1, random.Pick(kOddBytes));
      return entry;
    }
    default:
      return Letters(random, 1 + random.Below(7));
  }
}

/// Word-file bytes: mixed line ends, duplicates in other case, sometimes a
/// byte-order mark, a NUL, or no line end after the last line.
std::string RandomWordFile(Random& random, size_t max_entries) {
  constexpr std::string_view kLineEnds[] = {"\n", "\r\n", "\r", "\n\r"};
  std::vector<std::string> entries;
  // The count runs from 0 to max_entries inclusive, so a file without entries is among the cases.
  const size_t count = random.Below(max_entries + 1);
  for (size_t i = 0; i < count; ++i) {
    // The test for empty comes first because Below(0) would divide by zero when there is no
    // earlier entry to repeat.
    const bool again = !entries.empty() && random.OneIn(5);
    entries.push_back(again ? FlipCase(random, entries[random.Below(entries.size())])
                            : RandomEntry(random));
  }
  // Now and then already in list order, as the shipped list is: loading
  // then takes another path.
  if (random.OneIn(4)) {
    // A stable sort keeps entries that compare equal, such as the same word in two cases, in the
    // order they were drawn.
    std::stable_sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
      return CompareText(a, b) < 0;
    });
  }
  std::string text = random.OneIn(20) ? "\xef\xbb\xbf" : "";
  for (size_t i = 0; i < count; ++i) {
    text += entries[i];
    // A line end can be left out after the last entry but not between two entries, where the lack
    // of one would join them into a single line.
    if (i + 1 < count || !random.OneIn(3)) text += kLineEnds[random.Below(4)];
  }
  // The NUL goes before an existing byte, never after the last one, and may even split the
  // byte-order mark or a line end.
  if (!text.empty() && random.OneIn(15)) text.insert(random.Below(text.size()), 1, '\0');
  return text;
}

// Makes zero to two edits, so about a third of the words stay as they were and exercise the exact
// look-up. An edit deletes, inserts, replaces or swaps: "HELLO" with the letter at 3 deleted is
// "HELO". Deleting can empty the word, which ends the loop before Below(0) is reached.
std::string Misspelled(Random& random, std::string word) {
  const uint32_t edits = random.Below(3);
  for (uint32_t e = 0; e < edits && !word.empty(); ++e) {
    const size_t at = random.Below(word.size());
    switch (random.Below(4)) {
      case 0:
        word.erase(at, 1);
        break;
      case 1:
        word.insert(at, 1, random.Pick(kFewLetters));
        break;
      case 2:
        word[at] = random.Pick(kFewLetters);
        break;
      default:
        // At the last letter there is no neighbour to swap with, so this edit does nothing.
        if (at + 1 < word.size()) std::swap(word[at], word[at + 1]);
    }
  }
  return word;
}

/// A bare word: mostly a misspelled entry, sometimes one outside the contract.
std::string RandomWord(Random& random, const std::vector<std::string>& entries) {
  // Nine draws in twelve start from an entry; the other three give unrelated letters, a long word,
  // or one with an odd byte at one end.
  switch (random.Below(12)) {
    case 0:
      return Letters(random, 1 + random.Below(8));
    case 1:
      return LongLetters(random);
    case 2: {
      constexpr std::string_view kOutside[] = {"'", "1", "\xe9", "-"};
      const std::string odd(kOutside[random.Below(4)]);
      // The length may be 0, and then the odd byte stands alone.
      const std::string letters = Letters(random, random.Below(6));
      return random.OneIn(2) ? odd + letters : letters + odd;
    }
    default: {
      if (entries.empty()) return Letters(random, 1 + random.Below(8));
      const std::string& entry = entries[random.Below(entries.size())];
      const std::string word = Misspelled(random, entry);
      // An empty entry, or one whose edits leave nothing after preparation, is replaced by random
      // letters, so this case does not spend its draws on the empty word.
      return literal::PrepareWord(word).empty() ? Letters(random, 1 + random.Below(8)) : word;
    }
  }
}

/// A word as a caller might pass it: any case, maybe with blanks around.
std::string RandomPassedWord(Random& random, const std::vector<std::string>& entries) {
  std::string word = FlipCase(random, RandomWord(random, entries));
  if (random.OneIn(4)) word = std::string(1, random.Pick(kBlanks)) + word;
  if (random.OneIn(4)) word += random.Pick(kBlanks);
  // Replaces the word by zero, one or two spaces, so the empty string and words that are nothing
  // but blanks are also passed.
  if (random.OneIn(40)) word = std::string(random.Below(3), ' ');
  return word;
}

// Joins up to five words with gaps of zero to two odd bytes. A gap of zero lets two words run
// together, and an apostrophe or a non-ASCII byte in a gap tests where the two splitters see a
// word end.
std::string RandomLine(Random& random, const std::vector<std::string>& entries) {
  std::string line;
  const uint32_t words = random.Below(6);
  for (uint32_t i = 0; i < words; ++i) {
    const uint32_t gap = random.Below(3);
    for (uint32_t g = 0; g < gap; ++g) line += random.Pick(kOddBytes);
    line += FlipCase(random, RandomWord(random, entries));
  }
  if (random.OneIn(3)) line += random.Pick(kOddBytes);
  return line;
}

// Four draws in nine lie at or within three of a limit of int32_t, one is any value, and four are
// small. The sums from the limits go inwards, so they cannot overflow.
int32_t ExtremeOrSmall(Random& random) {
  switch (random.Below(9)) {
    case 0:
      return kMin;
    case 1:
      return kMax;
    case 2:
      return kMin + random.Between(1, 3);
    case 3:
      return kMax - random.Between(1, 3);
    case 4:
      return random.AnyInt();
    default:
      return random.Between(-30, 30);
  }
}

// Seven equally likely draws choose a kind of weight set: the defaults, small values, extremes in
// every field, the defaults with one extreme field, few distinct values, and, for the last two
// draws, wider values with a low MinimumScore.
WeightSet RandomWeights(Random& random) {
  WeightSet weights;
  switch (random.Below(7)) {
    case 0:
      break;  // the defaults
    case 1:
      for (const WeightField& field : kWeightFields) weights.*field.member = random.Between(-30, 30);
      weights.MinLengthRatio = random.Between(-10, 110);
      weights.MinimumScore = random.Between(-100, 100);
      break;
    case 2:
      for (const WeightField& field : kWeightFields) weights.*field.member = ExtremeOrSmall(random);
      break;
    case 3:
      // One extreme among the defaults shows the effect of that field alone, which extremes in
      // every field could hide.
      weights.*kWeightFields[random.Below(kWeightFields.size())].member = ExtremeOrSmall(random);
      break;
    case 4:
      // Few distinct values: many candidates tie for the best score.
      for (const WeightField& field : kWeightFields) {
        constexpr int32_t kCoarse[] = {0, 0, 0, 1, 5};
        weights.*field.member = kCoarse[random.Below(5)];
      }
      weights.MinLengthRatio = random.Between(-1, 80);
      break;
    default:
      // Any candidate above -1 wins, so the choice among candidates shows.
      for (const WeightField& field : kWeightFields) weights.*field.member = random.Between(-60, 60);
      // Dictionary::Recognized raises both values to a floor of 0, so they differ in what is
      // passed in and not in that floor.
      weights.MinimumScore = random.OneIn(2) ? kMin : -1;
      weights.MinLengthRatio = random.OneIn(2) ? kMin : random.Between(0, 90);
  }
  return weights;
}

// Compares words, profiles and first- and last-letter lists. The words come first and with ASSERT,
// because the later checks use one index for both sides: lists of different length would make
// ProfileOf read for a word the engine does not have. ASSERT leaves this function and not the
// test, so callers look at HasFailure themselves.
void ExpectSameDictionary(const QuenvarClass& engine, const literal::Dictionary& model) {
  ASSERT_EQ(engine.AllWords(), model.AllWords());
  for (size_t i = 0; i < model.AllWords().size(); ++i) {
    const literal::Profile& expected = model.ProfileOf(static_cast<int>(i));
    const ApproximizerClass& actual = engine.ProfileOf(i);
    EXPECT_EQ(actual.LetterTotal, expected.LetterTotal) << Escaped(model.AllWords()[i]);
    for (int letter = 0; letter < 26; ++letter) {
      EXPECT_EQ(actual.LetterCounts[letter], expected.LetterCounts[letter])
          << Escaped(model.AllWords()[i]) << " letter " << char('A' + letter);
    }
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::vector<std::string_view> first = engine.FirstLetterWords(letter);
    const std::vector<std::string_view> last = engine.LastLetterWords(letter);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.end()), model.FirstLetterWords(letter))
        << "first-letter list " << letter;
    EXPECT_EQ(std::vector<std::string>(last.begin(), last.end()), model.LastLetterWords(letter))
        << "last-letter list " << letter;
  }
}

/// The result, the exact look-up and every candidate's score must agree.
void ExpectSameWord(const QuenvarClass& engine, const literal::Dictionary& model,
                    const std::string& word, const WeightSet& weights) {
  SCOPED_TRACE("word \"" + Escaped(word) + "\" weights " + Describe(weights));
  EXPECT_EQ(engine.RecognizeWord(word, weights), model.RecognizeWord(word, weights));
  // A count of 1 tests the choice of the best, 3 the cut among ties, and 1000 exceeds the 30
  // entries of the small dictionaries, so nothing is cut there.
  for (const size_t count : {size_t{1}, size_t{3}, size_t{1000}}) {
    std::vector<std::string> suggested;
    for (const Suggestion& s : engine.Suggest(word, count, weights)) {
      // Text and score go into one string, so a single comparison covers order, words and scores,
      // and a failure prints them together.
      suggested.push_back(std::string(s.text) + " " + std::to_string(s.score));
    }
    std::vector<std::string> expected;
    for (const literal::Candidate& c : model.Suggest(word, count, weights)) {
      expected.push_back(c.text + " " + std::to_string(c.score));
    }
    EXPECT_EQ(suggested, expected) << "the best " << count;
  }

  const std::string prepared = literal::PrepareWord(word);
  const PreparedWord engine_word = PreparedWord::From(word);
  EXPECT_EQ(engine_word.text, prepared);
  // A word that prepares to nothing has no look-up and no candidates to compare.
  if (prepared.empty()) return;
  const int exact = model.IndexOf(prepared);
  // The model reports a missing word as a negative index and the engine as nullopt, so one form is
  // turned into the other.
  EXPECT_EQ(engine.IndexOf(prepared), exact < 0 ? std::nullopt : std::optional<size_t>(exact));
  // A listed word is answered by the exact look-up without any scoring, so the comparison of
  // candidates is for the others.
  if (exact >= 0) return;
  // Scores each of the model's candidates directly, past the engine's search. A wrong score then
  // shows up here even when it does not change which word wins.
  for (const literal::Candidate& candidate : model.ScoredCandidates(prepared, weights)) {
    const std::optional<size_t> index = engine.IndexOf(candidate.text);
    // ASSERT and not EXPECT, since the index is dereferenced next.
    ASSERT_TRUE(index.has_value()) << Escaped(candidate.text);
    const ScoreTerms terms = ScoreCandidate(engine_word, engine.Word(*index),
                                            engine.ProfileOf(*index), weights);
    EXPECT_EQ(terms.Total(), candidate.score) << "candidate " << Escaped(candidate.text);
  }
}

void ExpectSameLine(const QuenvarClass& engine, const literal::Dictionary& model,
                    const std::string& line, const WeightSet& weights) {
  EXPECT_EQ(engine.RecognizeLine(line, weights), model.RecognizeLine(line, weights))
      << "line \"" << Escaped(line) << "\" weights " << Describe(weights);
}

// Ties the model itself to fixed answers. The other tests compare engine and model with each other
// and would pass if both were wrong in the same way.
TEST(DifferentialTest, ModelFollowsWorkedExample) {
  literal::Dictionary model;
  model.Load("HELLO\nHELP\nWORLD\n");
  const std::vector<literal::Candidate> scored = model.ScoredCandidates("HELO", WeightSet{});
  ASSERT_EQ(scored.size(), 2u);
  EXPECT_EQ(scored[0].text, "HELLO");
  // HELO is therefore answered with HELLO: 70 clears the floor of 0, while HELP at -460 would not
  // be given even if it stood alone.
  EXPECT_EQ(scored[0].score, 70);
  EXPECT_EQ(scored[1].text, "HELP");
  EXPECT_EQ(scored[1].score, -460);

  QuenvarClass engine;
  engine.LoadWordsFromText("HELLO\nHELP\nWORLD\n");
  for (const char* word : {"HELO", "hello", "HELLP", "HELPS", "WRLD", "HEL", " helo ", " wrld "}) {
    ExpectSameWord(engine, model, word, WeightSet{});
  }
  EXPECT_EQ(model.RecognizeWord("HELLP", WeightSet{}), "HELP");
  // No entry is close enough here, so the word comes back as it was passed.
  EXPECT_EQ(model.RecognizeWord("HELPS", WeightSet{}), "HELPS");

  // The three entries and the word OPST are made of the same four letters, so letter counts cannot
  // choose between them and the letters' places must.
  model.Load("SPOT\nPOST\nOPTS\n");
  EXPECT_EQ(model.RecognizeWord("OPST", WeightSet{}), "OPTS");

  model.Load("Hello\nhelp\nworld\n");
  // Entries come back in the list's own spelling, so WORLD becomes world. The hyphen splits
  // help-me, the unlisted me comes back in capitals, and 42 and the punctuation disappear.
  EXPECT_EQ(model.RecognizeLine("helo, WORLD! 42 help-me", WeightSet{}), "Hello world help ME");
}

/// The recognition tests run once for each kernel this processor has.
class DifferentialKernelTest : public ::testing::TestWithParam<NamedScanKernel> {};

INSTANTIATE_TEST_SUITE_P(EveryKernel, DifferentialKernelTest,
                         ::testing::ValuesIn(AvailableScanKernels()), KernelName());

// Each load feeds the same bytes to engine and model, compares the dictionaries, then sends random
// words and lines through both. For one kernel that makes 100 * 40 * 25 = 100,000 words and, with
// a line for every fifth word, 20,000 lines.
TEST_P(DifferentialKernelTest, RecognitionMatchesModel) {
  constexpr uint32_t kSeeds = 100;
  constexpr int kLoadsPerSeed = 40;
  constexpr int kWordsPerLoad = 25;
  test_support::TempDir folder;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    Random random(seed);
    // One engine and one model per seed: every load replaces the last one.
    QuenvarClass engine(GetParam());
    literal::Dictionary model;
    for (int load = 0; load < kLoadsPerSeed; ++load) {
      const std::string text = RandomWordFile(random, 30);
      SCOPED_TRACE("seed " + std::to_string(seed) + " load " + std::to_string(load) +
                   " word file \"" + Escaped(text) + "\"");
      // About one load in ten goes through a file on disk, so both ways of loading are held to the
      // same model.
      if (random.OneIn(10)) {
        engine.LoadWords(folder.WriteFile("words.txt", text));
      } else {
        engine.LoadWordsFromText(text);
      }
      model.Load(text);
      ExpectSameDictionary(engine, model);
      // Once the dictionaries differ, word comparisons would only repeat the same fault many times
      // over, so the test ends here.
      if (::testing::Test::HasFailure()) return;

      const std::vector<std::string>& entries = model.AllWords();
      for (int i = 0; i < kWordsPerLoad; ++i) {
        const WeightSet weights = RandomWeights(random);
        ExpectSameWord(engine, model, RandomPassedWord(random, entries), weights);
        if (i % 5 == 0) ExpectSameLine(engine, model, RandomLine(random, entries), weights);
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// Makes 12,000 lines of two to ten letters from the whole alphabet, so many entries survive the
// removal of duplicates. Half the words are tried with the default weights, the rest with random
// ones.
TEST_P(DifferentialKernelTest, LargeDictionaryMatchesModel) {
  // Large enough that the engine's arrays leave the small-block allocator.
  Random random(20240601);
  std::string text;
  for (int i = 0; i < 12000; ++i) {
    std::string word;
    const size_t length = 2 + random.Below(9);
    for (size_t j = 0; j < length; ++j) word += random.Pick(kAllLetters);
    text += word + "\r\n";
  }
  test_support::TempDir folder;
  QuenvarClass engine(GetParam());
  literal::Dictionary model;
  engine.LoadWords(folder.WriteFile("QuenvarWrds.txt", text));
  model.Load(text);
  ExpectSameDictionary(engine, model);
  const std::vector<std::string>& entries = model.AllWords();
  // HasFailure is part of the loop condition, so the first failing word, or a dictionary that
  // already differs, ends the loop.
  for (int i = 0; i < 1000 && !::testing::Test::HasFailure(); ++i) {
    const WeightSet weights = random.OneIn(2) ? WeightSet{} : RandomWeights(random);
    ExpectSameWord(engine, model, RandomPassedWord(random, entries), weights);
  }
}

// Compares every pair from -3 to 300, zero and negative values included, 304 * 304 = 92,416 in
// all, then 100,000 random pairs that reach the limits of int32_t.
TEST(DifferentialTest, LengthRatioMatchesModel) {
  for (int32_t a = -3; a <= 300; ++a) {
    for (int32_t b = -3; b <= 300; ++b) {
      ASSERT_EQ(LengthRatio(a, b), literal::LengthRatio(a, b)) << a << ", " << b;
    }
  }
  Random random(7);
  for (int i = 0; i < 100000; ++i) {
    const int32_t a = ExtremeOrSmall(random);
    // -1 is drawn on purpose: kMin divided by -1 is the one quotient of two int32_t values that
    // does not fit in 32 bits. With a at kMin one time in nine, the pair comes up about 1,100
    // times.
    const int32_t b = random.OneIn(10) ? -1 : ExtremeOrSmall(random);
    ASSERT_EQ(LengthRatio(a, b), literal::LengthRatio(a, b)) << a << ", " << b;
  }
}

// Reduces a comparison to -1, 0 or 1: 7 gives 1 - 0 and -3 gives 0 - 1. The engine's result is
// compared by its sign, so its size does not matter.
int Sign(int value) { return (value > 0) - (value < 0); }

TEST(DifferentialTest, CompareTextMatchesModel) {
  // Bytes on both sides of the letters and of their lower-case forms.
  constexpr std::string_view kBytes("aAbBzZ@[`{\x80\xff\0", 13);
  Random random(11);
  for (int i = 0; i < 50000; ++i) {
    std::string a;
    std::string b;
    // Zero to three bytes keep the strings short enough that equal pairs, empty strings and one
    // being the start of the other turn up often.
    for (uint32_t n = random.Below(4); n > 0; --n) a += random.Pick(kBytes);
    for (uint32_t n = random.Below(4); n > 0; --n) b += random.Pick(kBytes);
    ASSERT_EQ(Sign(CompareText(a, b)), literal::CompareText(a, b))
        << '"' << Escaped(a) << "\" vs \"" << Escaped(b) << '"';
    // SameText must say yes exactly where the model's comparison gives 0, or a look-up and the
    // sort order could disagree on what a duplicate is.
    ASSERT_EQ(SameText(a, b), literal::CompareText(a, b) == 0);
  }
}

TEST(DifferentialTest, TextHelpersMatchModel) {
  // The length 11 is given because the last byte is a NUL, at which a string_view made from the
  // bare literal would stop.
  constexpr std::string_view kBytes("aAzZ '\r\n\x80\xff\0", 11);
  Random random(13);
  for (int i = 0; i < 12000; ++i) {
    std::string text;
    // The starting value is drawn once per text: up to 11 bytes for most, up to 599 for one in
    // fifty.
    for (uint32_t n = random.Below(random.OneIn(50) ? 600 : 12); n > 0; --n) {
      text += random.Pick(kBytes);
    }
    SCOPED_TRACE('"' + Escaped(text) + '"');

    std::vector<std::string_view> lines = SplitWordFileLines(text);
    ASSERT_EQ(std::vector<std::string>(lines.begin(), lines.end()), literal::CutLines(text));

    // Both lists start with an element, because SplitWords must append to what the caller already
    // has and not clear it.
    std::vector<std::string> words{"kept"};
    std::vector<std::string> expected_words{"kept"};
    SplitWords(text, words);
    literal::SplitWords(text, expected_words);
    ASSERT_EQ(words, expected_words);

    // The profile is taken from arbitrary bytes here, with line ends and NULs that no entry of a
    // loaded list would carry together.
    const ApproximizerClass profile = MakeApproximizer(text);
    const literal::Profile expected = literal::MakeProfile(text);
    ASSERT_EQ(profile.LetterTotal, expected.LetterTotal);
    for (int letter = 0; letter < 26; ++letter) {
      ASSERT_EQ(profile.LetterCounts[letter], expected.LetterCounts[letter]);
    }
  }
}

}  // namespace
}  // namespace quenvar
