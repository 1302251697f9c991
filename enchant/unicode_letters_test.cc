/*
 * Runs the engine's typed-case rules with UnicodeLetters as their reader, first over the shared
 * tables and then over words beyond ASCII. The last test calls the folding functions directly.
 * Words are mostly spelled as UTF-8 bytes, so a lone byte such as \xe9 can stand for text that is
 * not UTF-8.
 */
#include "enchant/unicode_letters.h"

#include <gtest/gtest.h>

#include "engine/typed_case.h"
#include "testing/typed_case_table.h"

namespace quenvar {
namespace {

// Takes the case pattern from `typed` and lays it on `entry`: "CAFE" typed for "café" shows
// "CAFÉ".
std::string Shown(std::string_view typed, std::string_view entry) {
  return InTypedCase(entry, TypedCaseOf(typed, UnicodeLetters()), UnicodeLetters());
}

TEST(UnicodeLettersTest, SuggestionsFollowTheTypedCaseInEveryScript) {
  for (const auto& row : test_support::kTypedCaseRows) EXPECT_EQ(Shown(row.typed, row.entry), row.shown) << row.typed;
  // Some literals are cut in two because a \x escape takes in every hex digit after it: the "c" of
  // "clair" would otherwise join \xa9.
  const struct {
    const char* typed;
    const char* entry;
    const char* shown;
  } beyond_ascii[] = {
      {"CAFE", "caf\xc3\xa9", "CAF\xc3\x89"},
      {"Eclair", "\xc3\xa9" "clair", "\xc3\x89" "clair"},
      {"\xc3\x89" "cole", "\xc3\xa9" "cole", "\xc3\x89" "cole"},
      {"\xc3\xa9" "COLE", "\xc3\xa9" "cole", "\xc3\xa9" "cole"},  // its first letter is small
      {"STRASE", "stra\xc3\x9f" "e", "STRASSE"},
      {"\xd0\x9f\xd1\x80\xd0\xb8", "\xd0\xbf\xd1\x80\xd0\xb8", "\xd0\x9f\xd1\x80\xd0\xb8"},  // "При"
      {"\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac"},  // no case: as listed
      {"caf\xe9", "cafe", "cafe"},  // no UTF-8, so no letter: as listed
  };
  for (const auto& c : beyond_ascii) EXPECT_EQ(Shown(c.typed, c.entry), c.shown) << c.typed;
}

TEST(UnicodeLettersTest, AWordIsRightInTheTypedCasesOfAnEntry) {
  for (const auto& row : test_support::kCaseFormRows) {
    EXPECT_EQ(IsTypedCaseOf(row.typed, row.entry, UnicodeLetters()), row.right) << row.typed << " of " << row.entry;
  }
  EXPECT_TRUE(IsTypedCaseOf("BOGOT\xc3\x81", "Bogot\xc3\xa1", UnicodeLetters()));
  EXPECT_TRUE(IsTypedCaseOf("\xc3\x89" "cole", "\xc3\xa9" "cole", UnicodeLetters()));
  // The entry's own capital may not be dropped, though raising all letters, as in "BOGOTÁ", is
  // fine.
  EXPECT_FALSE(IsTypedCaseOf("bogot\xc3\xa1", "Bogot\xc3\xa1", UnicodeLetters()));
}

TEST(UnicodeLettersTest, AccentsAndFolding) {
  EXPECT_EQ(WithoutAccents("r\xc3\xa9sum\xc3\xa9"), "resume");
  EXPECT_EQ(WithoutAccents("na\xc3\xafve"), "naive");
  EXPECT_EQ(WithoutAccents("\xd0\xb9"), "\xd0\xb8") << "й decomposes too";
  EXPECT_EQ(FoldedKey("caf\xc3\xa9"), "CAFE");
  // "ß" is raised to "SS", so both sides become "STRASSE".
  EXPECT_EQ(FoldedKey("stra\xc3\x9f" "e"), FoldedKey("STRASSE"));
  EXPECT_EQ(UnicodeLetters().Fold("caf\xc3\xa9"), "CAFE");
  // \xe9 opens a three-byte sequence that never comes, so the word fails validation and is
  // returned as it was.
  EXPECT_EQ(Upper("caf\xe9"), "caf\xe9") << "bytes that are no UTF-8 stay";
}

}  // namespace
}  // namespace quenvar
