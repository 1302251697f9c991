#include "lsp/neighbour_words.h"

#include <gtest/gtest.h>

#include <string>

namespace quenvar::lsp {
namespace {

TEST(NeighbourWordsTest, TheNearestWordsOfTheSentenceOnEitherSide) {
  const struct {
    std::string text;
    std::string word;  ///< found once in text
    std::string left, right;
  } cases[] = {
      {"the foot op the stair", "op", "foot", "the"},
      {"# the foot op, \"the\" stair", "op", "foot", "the"},  // marks and blanks between are passed
      {"op the stair", "op", "", "the"},                      // the text's start
      {"the foot op", "op", "foot", ""},                      // and its end
      {"It ends. Op the stair", "Op", "", "the"},             // a sentence ends before it
      {"the foot op! The", "op", "foot", ""},
      {"// one\n// op two\r\nthree", "op", "", "two"},         // a line ends either side
      {"recieveCount = 1", "Count", "recieve", ""},           // a part of a name
      {"x2 op 3y", "op", "x", "y"},                            // runs of A to Z alone
  };
  for (const auto& c : cases) {
    const size_t offset = c.text.find(c.word);
    const NeighbourWords neighbours = NeighboursOf(c.text, offset, c.word.size());
    EXPECT_EQ(neighbours.left, c.left) << c.text;
    EXPECT_EQ(neighbours.right, c.right) << c.text;
  }
}

TEST(NeighbourWordsTest, NoNeighbourBeyondTheReachNorHalfAWord) {
  const std::string far = "far" + std::string(300, ' ') + "op" + std::string(300, ' ') + "away";
  NeighbourWords neighbours = NeighboursOf(far, far.find("op"), 2);
  EXPECT_EQ(neighbours.left, "");
  EXPECT_EQ(neighbours.right, "");
  // A word whose start lies beyond the reach is not taken by its end.
  const std::string long_word = std::string(300, 'a') + " op " + std::string(300, 'b');
  neighbours = NeighboursOf(long_word, long_word.find("op"), 2);
  EXPECT_EQ(neighbours.left, "");
  EXPECT_EQ(neighbours.right, "");
  EXPECT_EQ(NeighboursOf("op", 5, 4).left, "op") << "a place past the end is clamped";
}

}  // namespace
}  // namespace quenvar::lsp
