/*
 * Checks the clitic rules in two steps: first the stem cut from a word, then the verdict once a
 * caller's word test is put to that stem.
 */
#include "speller/word_forms.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quenvar {
namespace {

// Each row pairs a word with its expected stem, and an empty stem means no clitic. "isn't" loses
// n't and leaves "is", while "nations'" loses just the apostrophe and keeps its s.
TEST(WordFormsTest, APossessiveOrAContractionHasItsStem) {
  const struct {
    const char* word;
    const char* stem;
  } cases[] = {
      {"nation's", "nation"}, {"IT'S", "IT"},     {"nations'", "nations"}, {"Jesus'", "Jesus"},
      {"we'll", "we"},        {"they've", "they"}, {"you're", "you"},      {"I'd", "I"},
      {"isn't", "is"},        {"COULDN'T", "COULD"}, {"Doesn't", "Does"},
      {"dosen't", ""},        {"catn't", ""},       // n't follows only the verbs that take it
      // None: no clitic, nothing before it, or a bare apostrophe after no s.
      {"nation", ""},         {"'s", ""},          {"n't", ""},            {"nation'", ""},
      {"s'", ""},             {"nation''s", "nation'"},
  };
  for (const auto& c : cases) EXPECT_EQ(StemOfClitic(c.word), c.stem) << c.word;
}

TEST(WordFormsTest, AFormIsRightWhenItsStemIs) {
  // With "nation'" in the set, the last check can pass only if the stem is refused for its shape,
  // not for want of an entry.
  const std::set<std::string> right = {"nation", "it", "is", "nations", "nation'"};
  const auto takes = [&](std::string_view word) { return right.contains(std::string(word)); };
  EXPECT_TRUE(IsCliticOfRightWord("nation's", takes));
  EXPECT_TRUE(IsCliticOfRightWord("nations'", takes));
  EXPECT_TRUE(IsCliticOfRightWord("isn't", takes));
  EXPECT_FALSE(IsCliticOfRightWord("natoin's", takes));
  EXPECT_FALSE(IsCliticOfRightWord("nation", takes)) << "no clitic, no form";
  EXPECT_FALSE(IsCliticOfRightWord("nation''s", takes)) << "a stem that ends in an apostrophe is no word";
}

}  // namespace
}  // namespace quenvar
