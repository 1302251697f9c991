#include "enchant/unicode_letters.h"

#include <gtest/gtest.h>

namespace quenvar {
namespace {

TEST(WordTextTest, TheFirstApostropheTypedIsTheOneAnswered) {
  const struct {
    const char* word;
    std::string_view apostrophe;
  } cases[] = {
      {"don't", "'"}, {"don\xe2\x80\x99t", "\xe2\x80\x99"}, {"don\xca\xbct", "\xca\xbc"},
      {"o'don\xe2\x80\x99t", "'"}, {"hello", "'"}, {"", "'"},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedApostrophe(c.word), c.apostrophe) << c.word;
  EXPECT_EQ(WithPlainApostrophes("a\xe2\x80\x99" "b\xca\xbc" "c'"), "a'b'c'");
  EXPECT_EQ(WithApostrophe("rock'n'roll", "\xe2\x80\x99"), "rock\xe2\x80\x99n\xe2\x80\x99roll");
}

TEST(WordTextTest, SuggestionsFollowTheTypedCase) {
  const struct {
    const char* typed;
    const char* suggestion;
    const char* shown;
  } cases[] = {
      {"helo", "hello", "hello"},   {"Helo", "hello", "Hello"},   {"HELO", "hello", "HELLO"},
      {"paris", "Paris", "Paris"},  {"pARIS", "Paris", "Paris"},  {"I", "a", "A"},
      {"CAFE", "caf\xc3\xa9", "CAF\xc3\x89"}, {"\xc3\x89" "cole", "\xc3\xa9" "cole", "\xc3\x89" "cole"},
      {"A1", "ab", "Ab"},  // one letter in capitals is a first capital
      {"caf\xe9", "cafe", "cafe"},  // no UTF-8: as listed
  };
  for (const auto& c : cases) EXPECT_EQ(FollowTypedCase(c.typed, c.suggestion), c.shown) << c.typed;
}

TEST(WordTextTest, CaseAndAccentForms) {
  EXPECT_TRUE(IsCaseOf("MCDONALD", "McDonald"));
  EXPECT_TRUE(IsCaseOf("IPhone", "iPhone"));
  EXPECT_FALSE(IsCaseOf("Mcdonald", "McDonald"));
  EXPECT_FALSE(IsCaseOf("paris", "Paris"));
  EXPECT_EQ(WithoutAccents("r\xc3\xa9sum\xc3\xa9"), "resume");
  EXPECT_EQ(WithoutAccents("na\xc3\xafve"), "naive");
  EXPECT_EQ(WithoutAccents("\xd0\xb9"), "\xd0\xb8") << "й decomposes too";
  EXPECT_EQ(FoldedKey("caf\xc3\xa9"), "CAFE");
  EXPECT_EQ(FoldedKey("stra\xc3\x9f" "e"), FoldedKey("STRASSE"));
  EXPECT_EQ(Upper("caf\xe9"), "caf\xe9") << "bytes that are no UTF-8 stay";
}

}  // namespace
}  // namespace quenvar
