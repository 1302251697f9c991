#include "engine/quenvar.h"

#include <gtest/gtest.h>

#include "engine/word_file.h"

namespace quenvar {
namespace {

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

  const ScoreTerms hello = ScoreCandidate(helo, words[0], dictionary.ProfileOf(0), WeightSet{});
  EXPECT_EQ(hello.first_letter, 25);
  EXPECT_EQ(hello.last_letter, 25);
  EXPECT_EQ(hello.length, -10);
  EXPECT_EQ(hello.letters, 15);
  EXPECT_EQ(hello.positions, 15);
  EXPECT_EQ(hello.Total(), 70);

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

struct LineCase {
  const char* line;
  const char* result;
};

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

}  // namespace
}  // namespace quenvar
