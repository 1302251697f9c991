/*
 * Checks where ForEachSentence cuts a line, first by its punctuation and then by the length limit.
 * Sentences turns the visited words into strings that can be compared, while the limit test
 * records just the sizes of the pieces.
 */
#include "engine/sentence_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenvar {
namespace {

/// The sentences of `line`, each as its words joined by blanks.
std::vector<std::string> Sentences(std::string_view line) {
  std::vector<std::string> sentences;
  // The words are joined inside the callback because the vector passed in is reused and cleared
  // after each call.
  ForEachSentence(line, [&](const std::vector<std::string_view>& words) {
    std::string sentence;
    for (const std::string_view word : words) {
      if (!sentence.empty()) sentence += ' ';
      sentence += word;
    }
    sentences.push_back(sentence);
  });
  return sentences;
}

TEST(SentenceWordsTest, SentencesEndAtFullStopsAndMarks) {
  const struct {
    std::string line;
    std::vector<std::string> sentences;
  } cases[] = {
      {"", {}},
      {" ... !? ", {}},
      {"one", {"one"}},
      {"Teh cat sat. Then, it ran!Why?no", {"Teh cat sat", "Then it ran", "Why", "no"}},
      {"...leading marks start nothing new", {"leading marks start nothing new"}},
      {"didn't stop, at commas; or colons: here", {"didn t stop at commas or colons here"}},
      {"e.g. this", {"e", "g", "this"}},
      {"caf\xe9 au-lait 42x", {"caf au lait x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Sentences(c.line), c.sentences) << c.line;
}

TEST(SentenceWordsTest, LongRunsOfWordsAreCutIntoPieces) {
  std::vector<size_t> sizes;
  const auto count = [&](const std::vector<std::string_view>& words) { sizes.push_back(words.size()); };
  // With a limit of 3, the cuts fall before d and before g; the full stop then cuts before h,
  // which gives 3, 3, 1, 1.
  ForEachSentence("a b c d e f g. h", count, 3);
  EXPECT_EQ(sizes, (std::vector<size_t>{3, 3, 1, 1}));
  sizes.clear();
  std::string many;
  // The five extra words prove that the remainder after two full pieces is still visited.
  for (size_t i = 0; i < 2 * kLongestSentence + 5; ++i) many += "word ";
  ForEachSentence(many, count);
  EXPECT_EQ(sizes, (std::vector<size_t>{kLongestSentence, kLongestSentence, 5}));
}

}  // namespace
}  // namespace quenvar
