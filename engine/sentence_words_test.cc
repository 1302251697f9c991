#include "engine/sentence_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenvar {
namespace {

/// The sentences of `line`, each as its words joined by blanks.
std::vector<std::string> Sentences(std::string_view line) {
  std::vector<std::string> sentences;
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

TEST(SentenceWordsTest, WordsKeepTheirPlaceInTheLine) {
  const std::string line = "Go. Now go";
  const std::vector<SentenceWord> words = SentenceWords(line);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[1].text.data(), line.data() + 4);
  EXPECT_TRUE(words[0].starts_sentence);
  EXPECT_TRUE(words[1].starts_sentence);
  EXPECT_FALSE(words[2].starts_sentence);
}

}  // namespace
}  // namespace quenvar
