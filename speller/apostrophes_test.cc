/*
 * Checks which apostrophe is found in a word and the conversion both ways; mixed and missing
 * apostrophes are included.
 */
#include "speller/apostrophes.h"

#include <gtest/gtest.h>

namespace quenvar {
namespace {

TEST(ApostrophesTest, TheFirstApostropheTypedIsTheOneAnswered) {
  const struct {
    const char* word;
    std::string_view apostrophe;
  } cases[] = {
      {"don't", "'"}, {"don\xe2\x80\x99t", "\xe2\x80\x99"}, {"don\xca\xbct", "\xca\xbc"},
      {"o'don\xe2\x80\x99t", "'"}, {"hello", "'"}, {"", "'"},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedApostrophe(c.word), c.apostrophe) << c.word;
  // The literals are split because b and c are hex digits and would extend the escape before them.
  EXPECT_EQ(WithPlainApostrophes("a\xe2\x80\x99" "b\xca\xbc" "c'"), "a'b'c'");
  EXPECT_EQ(WithApostrophe("rock'n'roll", "\xe2\x80\x99"), "rock\xe2\x80\x99n\xe2\x80\x99roll");
}

}  // namespace
}  // namespace quenvar
