/*
 * Tests recognition, suggestions and the letter lists against small dictionaries built from text.
 * Scores are checked term by term first, then through the words and lines they lead to, and
 * finally at the thresholds and with letter counts that wrap. Calls that take weights get a local
 * WeightSet; only the last test writes the process-wide Weights, and it puts them back, so the
 * tests do not depend on their order.
 */
#include "engine/quenvar.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>


namespace quenvar {
namespace {

// Builds the dictionary from memory, so that no test here needs a word file.
QuenvarClass Dictionary(std::string_view text) {
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText(text);
  return dictionary;
}

TEST(RecognizeWordTest, WorkedExampleScores) {
  const QuenvarClass dictionary = Dictionary("HELLO\nHELP\nWORLD\n");
  const PreparedWord helo = PreparedWord::From("HELO");
  const auto& words = dictionary.AllWords();
  ASSERT_EQ(words, (std::vector<std::string>{"HELLO", "HELP", "WORLD"}));

  // HELLO has one letter more than HELO, which costs 10: 25 + 25 - 10 + 15 + 15 = 70.
  const ScoreTerms hello = ScoreCandidate(helo, words[0], dictionary.ProfileOf(0), WeightSet{});
  EXPECT_EQ(hello.first_letter, 25);
  EXPECT_EQ(hello.last_letter, 25);
  EXPECT_EQ(hello.length, -10);
  EXPECT_EQ(hello.letters, 15);
  EXPECT_EQ(hello.positions, 15);
  EXPECT_EQ(hello.Total(), 70);

  // The three terms checked here come to -25 + 10 - 485 = -500; first letter and positions, left
  // unchecked, add the 40 that bring the total to -460.
  const ScoreTerms help = ScoreCandidate(helo, words[1], dictionary.ProfileOf(1), WeightSet{});
  EXPECT_EQ(help.last_letter, -25);
  EXPECT_EQ(help.length, 10);
  EXPECT_EQ(help.letters, -485);
  EXPECT_EQ(help.Total(), -460);
}

struct WordCase {
  const char* word;
  const char* result;
};

// HEL stays as typed because its 3 letters against the 4 of HELP give a ratio of 75, under the
// default 80. An unmatched word keeps its outer blanks, while a word of blanks alone becomes the
// empty string.
TEST(RecognizeWordTest, ResultTable) {
  const QuenvarClass dictionary = Dictionary("HELLO\nHELP\nWORLD\n");
  const WordCase cases[] = {
      {"HELO", "HELLO"}, {"HELLO", "HELLO"}, {"hello", "HELLO"},
      {"HELLP", "HELP"}, {"HELPS", "HELPS"}, {"WRLD", "WRLD"},
      {"HEL", "HEL"},    {" helo ", "HELLO"}, {" wrld ", " wrld "},
      {"", ""},          {" \t ", ""},
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(dictionary.RecognizeWord(c.word, WeightSet{}), c.result) << c.word;
  }
}

TEST(RecognizeWordTest, TieGoesToFirstInListOrder) {
  const QuenvarClass dictionary = Dictionary("SPOT\nPOST\nOPTS\n");
  EXPECT_EQ(dictionary.RecognizeWord("OPST", WeightSet{}), "OPTS");
}

/// The suggestions as "text score" pairs, for readable failures.
std::vector<std::string> Ranked(const std::vector<Suggestion>& suggestions) {
  std::vector<std::string> ranked;
  for (const Suggestion& s : suggestions) ranked.push_back(std::string(s.text) + " " + std::to_string(s.score));
  return ranked;
}

TEST(SuggestTest, RanksEveryCandidateByScoreThenListOrder) {
  const QuenvarClass worked = Dictionary("HELLO\nHELP\nWORLD\n");
  using List = std::vector<std::string>;
  // Negative scores stay in the list, and MinimumScore cuts nothing.
  WeightSet strict;
  strict.MinimumScore = 1000;
  // WORLD is absent because it shares neither its first nor its last letter with HELO, so it is
  // never a candidate.
  EXPECT_EQ(Ranked(worked.Suggest("helo", 5, strict)), (List{"HELLO 70", "HELP -460"}));
  EXPECT_EQ(Ranked(worked.Suggest("HELLP", 1, WeightSet{})), (List{"HELP 70"}));
  // Ties go to the entry first in list order, as RecognizeWord's do.
  const QuenvarClass tie = Dictionary("SPOT\nPOST\nOPTS\n");
  EXPECT_EQ(Ranked(tie.Suggest("OPST", 2, WeightSet{})), (List{"OPTS 40", "POST 40"}));
}

TEST(SuggestTest, ExactWordsBlankWordsAndNoRoom) {
  const QuenvarClass dictionary = Dictionary("Hello\nHELP\nWORLD\n");
  // HELP would be a candidate too, but the exact match shuts it out although five were asked for.
  const std::vector<Suggestion> exact = dictionary.Suggest("hello", 5, WeightSet{});
  ASSERT_EQ(exact.size(), 1u);
  EXPECT_EQ(exact[0].text, "Hello");
  EXPECT_EQ(exact[0].index, 0u);
  EXPECT_TRUE(dictionary.Suggest(" \t", 5, WeightSet{}).empty());
  EXPECT_TRUE(dictionary.Suggest("helo", 0, WeightSet{}).empty());
  EXPECT_TRUE(dictionary.Suggest("HEL", 5, WeightSet{}).empty());  // no candidate passes the length filter
  // The largest possible count is a valid request: the list ends with the candidates, here Hello
  // and HELP.
  EXPECT_EQ(dictionary.Suggest("helo", SIZE_MAX, WeightSet{}).size(), 2u);
}

struct LineCase {
  const char* line;
  const char* result;
};

// Only runs of letters are words: the apostrophe cuts don't into DON and T, 42 disappears, and the
// byte 0xE9 ends CAF. Matched words appear as the list spells them, the others in capitals.
TEST(RecognizeLineTest, ResultTable) {
  const QuenvarClass dictionary = Dictionary("Hello\nhelp\nworld\n");
  const LineCase cases[] = {
      {"helo, WORLD! 42 help-me", "Hello world help ME"},
      {"helo,wrld!", "Hello WRLD"},
      {"don't", "DON T"},
      {"a,,b", "A B"},
      {"HELO HELO", "Hello Hello"},
      {"x", "X"},
      {"42 !!", ""},
      {"   ", ""},
      {"\thelo\t", "Hello"},
      {"caf\xe9 au lait", "CAF AU LAIT"},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(dictionary.RecognizeLine(c.line, WeightSet{}), c.result) << c.line;
  }
}

struct EntryCase {
  const char* file;
  std::string entry;
  char first;  // the first-letter list that holds it, or 0
  char last;   // the last-letter list that holds it, or 0
};

// Spellings that differ only in case become one entry under the first of them, the blank after
// pear stays part of the entry, and several blank lines make a single empty entry.
TEST(DictionaryTest, EntriesGoIntoTheListsOfTheirEnds) {
  const EntryCase cases[] = {
      {"Apple\napple\nAPPLE\n", "Apple", 'A', 'E'},
      {"pear \n", "pear ", 'P', 0},
      {"'twas\n", "'twas", 0, 'S'},
      {"a\n", "a", 'A', 'A'},
      {"Anna\n", "Anna", 'A', 'A'},
      {"\xe9t\xe9\n", "\xe9t\xe9", 0, 0},
      {"\n\n\r\n", "", 0, 0},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.file);
    const QuenvarClass dictionary = Dictionary(c.file);
    ASSERT_EQ(dictionary.AllWords(), std::vector<std::string>{c.entry});
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      // An end of 0 equals no letter from A to Z, so such a row expects the entry in none of the
      // lists for that end.
      const auto expected = [&](char end) {
        return letter == end ? std::vector<std::string_view>{c.entry}
                             : std::vector<std::string_view>{};
      };
      EXPECT_EQ(dictionary.FirstLetterWords(letter), expected(c.first)) << letter;
      EXPECT_EQ(dictionary.LastLetterWords(letter), expected(c.last)) << letter;
    }
  }
}

TEST(DictionaryTest, ProfilesCountLettersOnly) {
  EXPECT_EQ(Dictionary("\n\n").ProfileOf(0), ApproximizerClass{});
  // Copied, not bound by reference: the temporary dictionary that owns the profile is gone after
  // this statement.
  const ApproximizerClass pear = Dictionary("pear \n").ProfileOf(0);
  EXPECT_EQ(pear.LetterTotal, 4);
  EXPECT_EQ(pear.LetterCounts['P' - 'A'], 1);
  EXPECT_EQ(pear.LetterCounts['R' - 'A'], 1);
  EXPECT_EQ(Dictionary("\xe9t\xe9\n").ProfileOf(0).LetterTotal, 1);
}

// A dictionary never loaded and one loaded from empty text must behave alike. RecognizeWord
// returns its argument untouched, whereas RecognizeLine rebuilds the line from its upper-cased
// runs and so loses the punctuation.
TEST(DictionaryTest, EmptyDictionaryGivesWordsBack) {
  for (const QuenvarClass& dictionary : {QuenvarClass{}, Dictionary("")}) {
    EXPECT_TRUE(dictionary.AllWords().empty());
    EXPECT_EQ(dictionary.RecognizeWord(" helo ", WeightSet{}), " helo ");
    EXPECT_EQ(dictionary.RecognizeLine("helo, world!", WeightSet{}), "HELO WORLD");
  }
}

TEST(RecognizeWordTest, EntriesComeBackAsStored) {
  const QuenvarClass dictionary = Dictionary("Hello\nHELP\nWORLD\ncan't\n");
  EXPECT_EQ(dictionary.RecognizeWord("HELLO", WeightSet{}), "Hello");
  EXPECT_EQ(dictionary.RecognizeWord("HELO", WeightSet{}), "Hello");
  // The 4 letters of cant against the 5 bytes of can't give a ratio of 80, which the default
  // filter just admits.
  EXPECT_EQ(dictionary.RecognizeWord("cant", WeightSet{}), "can't");
}

// One row changes the weight that `weight` points to, and MinimumScore; the other weights keep
// their defaults.
struct WeightCase {
  const char* name;
  int32_t WeightSet::*weight;
  int32_t value;
  int32_t minimum_score;
  const char* word;
  const char* result;
};

// HELLO scores 70 for HELO with a length term of -10, so a RightLength of 80 brings it to 0 and 81
// to -1. For HELLOOO the ratio to HELLO is 5 * 100 / 7, cut to 71.
TEST(RecognizeWordTest, ThresholdsAndWeightsDecide) {
  // With the lowest MinimumScore there is, a refusal must come from another rule: the floor at 0
  // or the length filter.
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  const QuenvarClass dictionary = Dictionary("HELLO\nHELP\nWORLD\n");
  const WeightCase cases[] = {
      {"a best score equal to MinimumScore is accepted", &WeightSet::RightLetter, 5, 70, "HELO", "HELLO"},
      {"one below MinimumScore is not", &WeightSet::RightLetter, 5, 71, "HELO", "HELO"},
      {"a best score of 0 is chosen", &WeightSet::RightLength, 80, 0, "HELO", "HELLO"},
      {"a best score of -1 is never chosen", &WeightSet::RightLength, 81, kMin, "HELO", "HELO"},
      {"nor is -435", &WeightSet::RightLength, 10, -500, "WRLD", "WRLD"},
      {"no candidate above 100 percent", &WeightSet::MinLengthRatio, 101, kMin, "HELO", "HELO"},
      {"but the exact look-up still works", &WeightSet::MinLengthRatio, 101, 35, "hello", "HELLO"},
      {"a length ratio of 71 is too little by default", &WeightSet::MinLengthRatio, 80, 35, "HELLOOO", "HELLOOO"},
      {"a MinLengthRatio of 0 admits it", &WeightSet::MinLengthRatio, 0, 35, "HELLOOO", "HELLO"},
      {"WrongLetter 0 spares the O of HELLO", &WeightSet::WrongLetter, 0, 35, "HELPS", "HELLO"},
  };
  for (const WeightCase& c : cases) {
    WeightSet weights;
    weights.*c.weight = c.value;
    weights.MinimumScore = c.minimum_score;
    EXPECT_EQ(dictionary.RecognizeWord(c.word, weights), c.result) << c.name;
  }
}

// 256 letters wrap to a total of 0, in the typed word as in the long entry.
TEST(RecognizeWordTest, LongWordsHaveWrappedTotals) {
  const std::string a256(256, 'A');
  const QuenvarClass dictionary = Dictionary("AAAA\n" + a256 + "\n");
  // The typed total is 0 here as well, which the length filter would refuse, so this answer rests
  // on the exact look-up.
  EXPECT_EQ(dictionary.RecognizeWord(std::string(256, 'a'), WeightSet{}), a256);
  // 255 A and a B: a letter total of 0 makes every length ratio 0...
  const std::string word = std::string(255, 'A') + "B";
  EXPECT_EQ(dictionary.RecognizeWord(word, WeightSet{}), word);
  // ...and, once admitted, the 256 A earn the equal-length bonus (0 = 0).
  WeightSet admit_all;
  admit_all.MinLengthRatio = 0;
  EXPECT_EQ(dictionary.RecognizeWord(word, admit_all), a256);
}

TEST(RecognizeWordTest, PlainCallsUseTheProcessWideWeights) {
  const QuenvarClass dictionary = Dictionary("HELLO\nHELP\nWORLD\n");
  // Kept to be restored at the end, as Weights is shared by the whole process.
  const WeightSet saved = Weights;
  Weights = WeightSet{};
  EXPECT_EQ(dictionary.RecognizeWord("HELO"), "HELLO");
  EXPECT_EQ(dictionary.RecognizeLine("helo helo"), "HELLO HELLO");
  // One more than the 70 that HELLO scores, so the same words now come back unmatched.
  Weights.MinimumScore = 71;
  EXPECT_EQ(dictionary.RecognizeWord("HELO"), "HELO");
  EXPECT_EQ(dictionary.RecognizeLine("helo helo"), "HELO HELO");
  // The checks above are EXPECT, not ASSERT, so a failed one still lets the test reach this line.
  Weights = saved;
}

}  // namespace
}  // namespace quenvar
